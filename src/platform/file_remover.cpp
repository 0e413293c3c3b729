/*
 * Unlinks files through a worker thread, or directly when the hand-over throws.
 */
#include "platform/file_remover.h"

#include <unistd.h>

#include <utility>

namespace vb {

void FileRemover::remove(std::string file_name) noexcept {
    try {
        // The name is copied, not moved, because the catch below still needs it.
        thread_.hand_over([name = file_name] { ::unlink(name.c_str()); });
    } catch (...) {
        ::unlink(file_name.c_str());
    }
}

}  // namespace vb
