#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace vb {

// A thread of its own that runs the work handed to it one piece after the other: urgent work
// first, in the order it came, then the rest in the order it came. The destructor runs what is
// left, then ends the thread. The work must not throw: what it has to report it keeps itself (a
// future).
class WorkThread {
  public:
    WorkThread();
    ~WorkThread();
    WorkThread(const WorkThread&) = delete;
    WorkThread& operator=(const WorkThread&) = delete;

    void hand_over(std::function<void()> work, bool urgent = false);

  private:
    void run();

    std::mutex mutex_;
    std::condition_variable woken_;
    std::deque<std::function<void()>> urgent_;
    std::deque<std::function<void()>> rest_;
    bool closing_ = false;
    std::thread thread_;  // last, so that it starts once everything it uses is there
};

}  // namespace vb
