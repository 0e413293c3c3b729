#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace vb {

// Wakes the window's event loop from another thread, so that a loop waiting in Fl::wait() looks
// at what the thread left for it. Callable from any thread once allow_waking() has run.
void wake_window_thread();
// On the window's thread, before the first thread that wakes it starts.
void allow_waking();
// On a thread of background work: it, and the threads it starts (the image library's), give way
// to the window's thread, so that the window keeps answering and drawing its progress on a busy
// machine.
void yield_to_window_thread();

// A value one thread leaves for another, the latest one only (a progress display shows where the
// work is, not every step it passed).
template <class Value>
class LatestValue {
  public:
    void set(Value value) {
        const std::lock_guard lock(mutex_);
        value_ = std::move(value);
    }
    std::optional<Value> get() const {
        const std::lock_guard lock(mutex_);
        return value_;
    }

  private:
    mutable std::mutex mutex_;
    std::optional<Value> value_;
};

// `work` on a thread of its own, away from the window's thread, which sees its end through
// done() after Fl::wait() returns. The destructor waits for the work to end.
template <class Result>
class BackgroundWork {
  public:
    explicit BackgroundWork(std::function<Result()> work) {
        allow_waking();
        thread_ = std::thread([this, work = std::move(work)] {
            yield_to_window_thread();
            try {
                result_ = work();
            } catch (...) {
                failure_ = std::current_exception();
            }
            done_ = true;
            wake_window_thread();
        });
    }
    ~BackgroundWork() {
        if (thread_.joinable()) thread_.join();
    }
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    bool done() const { return done_; }
    // Once done(): the result, or the work's failure thrown again.
    Result take() {
        if (thread_.joinable()) thread_.join();
        if (failure_) std::rethrow_exception(failure_);
        return std::move(*result_);
    }

  private:
    std::optional<Result> result_;
    std::exception_ptr failure_;
    std::atomic<bool> done_ = false;
    std::thread thread_;
};

}  // namespace vb
