#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace vb {

// Where writing a file failed, with the errno value the system gave.
struct FileWriteFailure {
    enum class Stage { kCreate, kWrite } stage;
    int error;
};

// Writes the whole file or nothing: the bytes go to a temporary file beside the target, which is
// renamed over the target only once everything is written. An existing target that may not be
// written is refused as a create failure and stays untouched; a failure part-way removes the
// temporary file and leaves the old target whole. Throws FileWriteFailure.
void write_file_atomically(const std::string& file_name, std::span<const std::uint8_t> bytes);

}  // namespace vb
