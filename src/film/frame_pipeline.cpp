#include "film/frame_pipeline.h"

#include <utility>

#include "platform/bitmap_file.h"

namespace vb {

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
    auto& loads = loads_.emplace_back();
    for (std::size_t number = 0; number < kFramePictureCount; ++number) {
        loads[number] = std::make_shared<Job<Picture>>(
            [number, corners] { return load_frame_picture(number, corners); });
        hand_over([load = loads[number]] { load->run_unless_taken(); }, false);
    }
}

FramePictures FramePipeline::take_pictures() {
    const auto loads = std::move(loads_.front());
    loads_.pop_front();
    FramePictures pictures;
    for (std::size_t number = 0; number < kFramePictureCount; ++number) {
        loads[number]->run_unless_taken();
        frame_picture(pictures, number) = loads[number]->result.get();
    }
    return pictures;
}

void FramePipeline::save(std::string file_name, Picture frame) {
    auto save = std::make_shared<Job<void>>(
        [this, name = std::move(file_name), shot = std::make_shared<Picture>(std::move(frame))] {
            save_bitmap_file(name, *shot, [this](std::string old_file) {
                replaced_files_.remove(std::move(old_file));
            });
        });
    saves_.push_back(save);
    hand_over([save] { save->run_unless_taken(); }, true);
}

void FramePipeline::wait_for_saves() {
    while (!save_failure_ && !saves_.empty()) {
        try {
            saves_.front()->run_unless_taken();
            saves_.front()->result.get();
        } catch (...) {
            save_failure_ = std::current_exception();
        }
        saves_.pop_front();
    }
    if (save_failure_) std::rethrow_exception(save_failure_);
}

void FramePipeline::hand_over(std::function<void()> work, bool save) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        (save ? saving_ : loading_).push_back(std::move(work));
    }
    woken_.notify_one();
}

void FramePipeline::work() {
    for (;;) {
        std::function<void()> next;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            woken_.wait(lock, [this] { return closing_ || !saving_.empty() || !loading_.empty(); });
            std::deque<std::function<void()>>& queue = saving_.empty() ? loading_ : saving_;
            if (queue.empty()) return;
            next = std::move(queue.front());
            queue.pop_front();
        }
        next();
    }
}

}  // namespace vb
