#include "film/frame_pipeline.h"

#include <memory>
#include <utility>

#include "platform/bitmap_file.h"

namespace vb {

namespace {

// A task that the queue can hold as a copyable function; its future keeps the result or the
// failure.
template <class Result>
std::pair<std::function<void()>, std::future<Result>> task(std::function<Result()> body) {
    auto packaged = std::make_shared<std::packaged_task<Result()>>(std::move(body));
    std::future<Result> result = packaged->get_future();
    return {[packaged] { (*packaged)(); }, std::move(result)};
}

}  // namespace

FramePipeline::FramePipeline() : thread_([this] { work(); }) {}

FramePipeline::~FramePipeline() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        closing_ = true;
    }
    woken_.notify_one();
    thread_.join();
}

void FramePipeline::load_pictures(const PanelScreenCorners& corners) {
    auto [work, result] = task<FramePictures>([corners] { return load_frame_pictures(corners); });
    loads_.push_back(std::move(result));
    hand_over(std::move(work));
}

FramePictures FramePipeline::take_pictures() {
    std::future<FramePictures> load = std::move(loads_.front());
    loads_.pop_front();
    return load.get();
}

void FramePipeline::save(std::string file_name, Picture frame) {
    auto [work, result] = task<void>(
        [name = std::move(file_name), shot = std::move(frame)] { save_bitmap_file(name, shot); });
    saves_.push_back(std::move(result));
    hand_over(std::move(work));
}

void FramePipeline::wait_for_saves() {
    while (!save_failure_ && !saves_.empty()) {
        try {
            saves_.front().get();
        } catch (...) {
            save_failure_ = std::current_exception();
        }
        saves_.pop_front();
    }
    if (save_failure_) std::rethrow_exception(save_failure_);
}

void FramePipeline::hand_over(std::function<void()> work) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(work));
    }
    woken_.notify_one();
}

void FramePipeline::work() {
    for (;;) {
        std::function<void()> next;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            woken_.wait(lock, [this] { return closing_ || !queue_.empty(); });
            if (queue_.empty()) return;
            next = std::move(queue_.front());
            queue_.pop_front();
        }
        next();
    }
}

}  // namespace vb
