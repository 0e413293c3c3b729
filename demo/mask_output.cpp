#include "mask_output.h"

#include <charconv>
#include <vector>

#include "platform/app_error.h"
#include "platform/atomic_file.h"

namespace vb::demo {

// The masks library has no writer of its own yet: until it has, the format is written here,
// one decimal value and CR LF per cell, in the grid's file order.
void save_mask(const std::string& file_name, const MaskGrid& grid) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(grid.cells().size() * 3);
    for (const std::int32_t v : grid.cells()) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
        bytes.insert(bytes.end(), digits, end);
        bytes.push_back('\r');
        bytes.push_back('\n');
    }
    try {
        write_file_atomically(file_name, bytes);
    } catch (const FileWriteFailure& failure) {
        throw io_error(io_code_from_errno(failure.error));
    }
}

}  // namespace vb::demo
