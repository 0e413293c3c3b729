#include "platform/file_remover.h"

#include <unistd.h>

#include <utility>

namespace vb {

FileRemover::FileRemover() : thread_([this] { work(); }) {}

FileRemover::~FileRemover() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        closing_ = true;
    }
    woken_.notify_one();
    thread_.join();
}

void FileRemover::remove(std::string file_name) noexcept {
    try {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            waiting_.push_back(std::move(file_name));
        }
        woken_.notify_one();
    } catch (...) {
        ::unlink(file_name.c_str());
    }
}

void FileRemover::work() {
    for (;;) {
        std::string next;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            woken_.wait(lock, [this] { return closing_ || !waiting_.empty(); });
            if (waiting_.empty()) return;
            next = std::move(waiting_.front());
            waiting_.pop_front();
        }
        ::unlink(next.c_str());
    }
}

}  // namespace vb
