#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace vb {

// Removes files on a thread of its own. Freeing a file's blocks can keep the remover waiting for
// the disk (ext4 takes about 0.6 ms for a megabyte that was written recently, nearly all of it
// waiting), which a program saving many files in a row had better not do between two saves.
class FileRemover {
  public:
    FileRemover();
    // Removes every file handed over that is not removed yet, then ends the thread.
    ~FileRemover();
    FileRemover(const FileRemover&) = delete;
    FileRemover& operator=(const FileRemover&) = delete;

    // Has the file removed. Never throws: where it cannot be handed over, it is removed at once.
    // A file that is already gone, or cannot be removed, is left as it is.
    void remove(std::string file_name) noexcept;

  private:
    void work();

    std::mutex mutex_;
    std::condition_variable woken_;
    std::deque<std::string> waiting_;
    bool closing_ = false;
    std::thread thread_;  // last, so that it starts once everything it uses is there
};

}  // namespace vb
