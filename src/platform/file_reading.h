#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vb {

// Why reading a file failed: the errno value the system gave.
struct FileReadFailure {
    int error;
};

// The whole content of a file, read in one go. Throws FileReadFailure when the file cannot be
// opened or read (a folder fails with EISDIR).
std::vector<std::uint8_t> read_whole_file(const std::string& file_name);

}  // namespace vb
