#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/unset_allocator.h"

namespace vb {

// Why reading a file failed: whether it could not be opened (or was not a file that may be read)
// or failed part-way, and the errno value the system gave.
struct FileReadFailure {
    enum class Stage { kOpen, kRead } stage;
    int error;
};

// Which files read_whole_file takes: any that can be opened (a folder then fails with EISDIR
// while reading), or regular files only, the others failing to open with EINVAL.
enum class FileKind { kAny, kRegularOnly };

// The bytes of a file, left unset until read into.
using FileBytes = std::vector<std::uint8_t, UnsetAllocator<std::uint8_t>>;

// The whole content of a file, read in one go. Throws FileReadFailure.
FileBytes read_whole_file(const std::string& file_name, FileKind accepted = FileKind::kAny);

// A file open for reading, for a reader that wants only parts of it; closed when it goes.
class OpenedFile {
  public:
    // Opens the file as read_whole_file does. Throws FileReadFailure (stage kOpen).
    OpenedFile(const std::string& file_name, FileKind accepted);
    ~OpenedFile();
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    // The size the system gives for the file; size_known() is false, and size() 0, when it gives
    // none.
    bool size_known() const { return size_known_; }
    std::uint64_t size() const { return size_; }

    // Reads into `bytes` from `offset` on, as far as the file goes: fewer bytes than asked for
    // only at its end. Returns how many it read. Throws FileReadFailure (stage kRead).
    std::size_t read_at(std::uint64_t offset, std::span<std::uint8_t> bytes) const;
    // The whole file, read to its real end. Throws FileReadFailure (stage kRead).
    FileBytes read_all() const;

  private:
    int fd_;
    bool size_known_ = false;
    std::uint64_t size_ = 0;
};

}  // namespace vb
