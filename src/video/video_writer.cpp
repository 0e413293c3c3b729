#include "video/video_writer.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/app_error.h"
#include "video/frame_sink.h"

namespace vb::video {

namespace {

// Frames in flight: one being made, one being encoded, one waiting between them.
constexpr std::size_t kFrameBuffers = 3;

// The frames of one pass handed from the thread that makes them to the thread that encodes them.
class FramePipe {
  public:
    explicit FramePipe(FrameSink& sink) : sink_(sink) {
        for (std::size_t i = 0; i < kFrameBuffers; ++i) free_.push_back(&buffers_[i]);
        encoder_ = std::thread([this] { encode(); });
    }
    ~FramePipe() { close(); }
    FramePipe(const FramePipe&) = delete;
    FramePipe& operator=(const FramePipe&) = delete;

    // A buffer to make the next frame in, once the encoder has given one back. Null when the
    // encoder failed: close() tells why.
    Picture* free_buffer() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !free_.empty() || failure_; });
        if (failure_) return nullptr;
        Picture* buffer = free_.front();
        free_.pop_front();
        return buffer;
    }

    void hand_over(Picture* frame) {
        {
            std::lock_guard lock(mutex_);
            made_.push_back(frame);
        }
        changed_.notify_all();
    }

    // Waits until every frame handed over is encoded; throws what the encoder threw.
    void close() {
        if (!encoder_.joinable()) return;
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
        }
        changed_.notify_all();
        encoder_.join();
    }

    // Frames handed over but not yet being encoded are dropped: a stop waits for one frame at most.
    void drop_waiting() {
        std::lock_guard lock(mutex_);
        made_.clear();
    }

    void rethrow_failure() {
        close();
        if (failure_) std::rethrow_exception(failure_);
    }

  private:
    void encode() {
        for (;;) {
            Picture* frame = nullptr;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [this] { return !made_.empty() || closing_; });
                if (made_.empty()) return;
                frame = made_.front();
                made_.pop_front();
            }
            try {
                sink_.take(*frame);
            } catch (...) {
                std::lock_guard lock(mutex_);
                failure_ = std::current_exception();
                made_.clear();
                changed_.notify_all();
                return;
            }
            {
                std::lock_guard lock(mutex_);
                free_.push_back(frame);
            }
            changed_.notify_all();
        }
    }

    FrameSink& sink_;
    Picture buffers_[kFrameBuffers];
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Picture*> free_;
    std::deque<Picture*> made_;
    bool closing_ = false;
    std::exception_ptr failure_;
    std::thread encoder_;  // last, so that it starts once everything it uses is there
};

// Frames done and the time left, from the pace so far.
class Pace {
  public:
    Pace(const ProgressCallback& progress, std::int32_t total)
        : progress_(progress), total_(total), start_(Clock::now()) {}

    void frame_done() {
        ++done_;
        if (!progress_) return;
        const double elapsed = std::chrono::duration<double>(Clock::now() - start_).count();
        progress_(Progress{done_, total_, elapsed / done_ * (total_ - done_)});
    }

  private:
    using Clock = std::chrono::steady_clock;
    const ProgressCallback& progress_;
    std::int32_t total_;
    std::int32_t done_ = 0;
    Clock::time_point start_;
};

bool asked_to_stop(const std::atomic<bool>* stop) {
    return stop != nullptr && stop->load(std::memory_order_relaxed);
}

// One pass through the film; false when stopped. A stop removes the temporary at once, before the
// frame being encoded is finished.
bool run_pass(FrameSource& source, FrameSink& sink, Pace& pace, const std::atomic<bool>* stop,
              OutputPlace& place) {
    FramePipe pipe(sink);
    const std::int32_t width = source.width();
    const std::int32_t height = source.height();
    for (std::int32_t index = 0; index < source.frame_count(); ++index) {
        if (asked_to_stop(stop)) {
            place.discard();
            pipe.drop_waiting();
            return false;
        }
        Picture* frame = pipe.free_buffer();
        if (frame == nullptr) break;
        source.render(index, *frame);
        if (frame->width() != width || frame->height() != height)
            throw AppError("the film's frame " + std::to_string(index) + " is " +
                           std::to_string(frame->width()) + " x " +
                           std::to_string(frame->height()) + ", not " + std::to_string(width) +
                           " x " + std::to_string(height));
        pipe.hand_over(frame);
        pace.frame_done();
    }
    if (asked_to_stop(stop)) {
        place.discard();
        pipe.drop_waiting();
        return false;
    }
    pipe.rethrow_failure();
    return true;
}

void check_frames(const std::string& output, VideoKind kind, const FrameSource& source,
                  const VideoSettings& settings) {
    const std::string size =
        std::to_string(source.width()) + " x " + std::to_string(source.height());
    if (source.width() < 1 || source.height() < 1)
        throw AppError(output + ": no video has a size of " + size);
    if (needs_even_size(kind) && (source.width() % 2 != 0 || source.height() % 2 != 0))
        throw AppError(output + ": " + video_kind_name(kind) + " needs even sides, not " + size);
    if (settings.fps < 1)
        throw AppError(output + ": no video has " + std::to_string(settings.fps) +
                       " frames a second");
    if (source.frame_count() < 1) throw AppError(output + ": the film has no frame");
    if (settings.quality && (*settings.quality < kBestQuality || *settings.quality > kWorstQuality))
        throw AppError(output + ": the quality is from 0 to 51, not " +
                       std::to_string(*settings.quality));
}

}  // namespace

WriteOutcome write_video(const std::string& output, FrameSource& source,
                         const VideoSettings& settings, const ProgressCallback& progress,
                         const std::atomic<bool>* stop) {
    const VideoKind kind = video_kind_for(output);
    check_frames(output, kind, source, settings);
    OutputPlace place(output, kind);
    const SinkPlace sink_place{place.temporary(), output};
    // Declared after the place: the sink closes its file before the place removes it.
    const std::unique_ptr<FrameSink> sink = make_frame_sink(
        kind, sink_place, source.width(), source.height(), source.frame_count(), settings);
    Pace pace(progress, sink->passes() * source.frame_count());
    for (int pass = 0; pass < sink->passes(); ++pass) {
        sink->begin_pass(pass);
        if (!run_pass(source, *sink, pace, stop, place)) return WriteOutcome::kStopped;
        sink->end_pass();
    }
    if (asked_to_stop(stop)) return WriteOutcome::kStopped;
    place.commit();
    return WriteOutcome::kWritten;
}

}  // namespace vb::video
