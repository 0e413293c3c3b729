#pragma once

#include <cstdint>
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

}  // namespace vb
