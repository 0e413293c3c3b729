#pragma once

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

// The bytes of a file, left unset until read into.
using FileBytes = std::vector<std::uint8_t, UnsetAllocator<std::uint8_t>>;

// A file open for reading, the one way the program opens the files it reads. Only a regular file
// is taken: a folder fails to open with EISDIR, and any other file that is no regular file (a
// FIFO, a device) with EACCES, as a file that exists but may not be read as a file. The file is
// opened without waiting, so a FIFO that no program writes to is refused at once instead of
// blocking the open until a writer comes.
class FileReader {
  public:
    // Throws FileReadFailure (Stage::kOpen).
    explicit FileReader(const std::string& file_name);
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // The file's size when it was opened: a first guess, since the file may still grow.
    std::uint64_t size_when_opened() const { return size_when_opened_; }

    // Reads the next bytes into `into` until it is full or the file ends: fewer bytes than it holds
    // only at the end, 0 once there. With `past_holes` the reading first moves past a hole of a
    // sparse file at the current place: its bytes read as zeros, which the caller tells it would
    // only skip, so gigabytes of hole cost nothing to pass. Throws FileReadFailure (Stage::kRead).
    std::size_t read(std::span<std::uint8_t> into, bool past_holes = false);

    // Reads into `into` from `offset` on, as far as the file goes, without moving the place read
    // reads from: fewer bytes than it holds only at the end. For a reader that wants only parts of
    // the file. Throws FileReadFailure (Stage::kRead).
    std::size_t read_at(std::uint64_t offset, std::span<std::uint8_t> into) const;

    // The rest of the file from the current place, read to its real end: the size when opened is
    // only a first guess, so a file that grows still reads whole. Throws FileReadFailure
    // (Stage::kRead).
    FileBytes read_to_end();

  private:
    int fd_;
    std::uint64_t size_when_opened_ = 0;
    std::uint64_t offset_ = 0;
};

// The whole content of a regular file (see FileReader), read in one go. Throws FileReadFailure.
FileBytes read_whole_file(const std::string& file_name);

}  // namespace vb
