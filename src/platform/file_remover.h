#pragma once

#include <string>

#include "platform/work_thread.h"

namespace vb {

// Removes files on a thread of its own. Freeing a file's blocks can keep the remover waiting for
// the disk (ext4 takes about 0.6 ms for a megabyte that was written recently, nearly all of it
// waiting), which a program saving many files in a row had better not do between two saves.
// Every file handed over is removed by the time the remover goes.
class FileRemover {
  public:
    // Has the file removed. Never throws: where it cannot be handed over, it is removed at once.
    // A file that is already gone, or cannot be removed, is left as it is.
    void remove(std::string file_name) noexcept;

  private:
    WorkThread thread_;
};

}  // namespace vb
