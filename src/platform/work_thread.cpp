/*
 * One thread drains two queues guarded by a mutex and sleeps while both are empty. Closing only
 * sets a flag, so the join waits until the queued work has run.
 */
#include "platform/work_thread.h"

#include <utility>

namespace vb {

WorkThread::WorkThread() : thread_([this] { run(); }) {}

WorkThread::~WorkThread() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        closing_ = true;
    }
    woken_.notify_one();
    thread_.join();
}

void WorkThread::hand_over(std::function<void()> work, bool urgent) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        (urgent ? urgent_ : rest_).push_back(std::move(work));
    }
    woken_.notify_one();
}

void WorkThread::run() {
    for (;;) {
        std::function<void()> next;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            woken_.wait(lock, [this] { return closing_ || !urgent_.empty() || !rest_.empty(); });
            std::deque<std::function<void()>>& queue = urgent_.empty() ? rest_ : urgent_;
            // The wait ends with both queues empty only when closing, so no work is dropped here.
            if (queue.empty()) return;
            next = std::move(queue.front());
            queue.pop_front();
        }
        // Runs with the mutex released, so work can be handed over meanwhile, even by this piece
        // itself.
        next();
    }
}

}  // namespace vb
