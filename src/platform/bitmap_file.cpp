#include "platform/bitmap_file.h"

#include <vector>

#include "platform/app_error.h"
#include "platform/atomic_file.h"
#include "platform/bitmap/bitmap_codec.h"
#include "platform/file_reading.h"

namespace vb {

Picture load_bitmap_file(const std::string& file_name) {
    FileBytes bytes;
    try {
        // A folder, a FIFO or a device is no picture file: it cannot be opened as one.
        bytes = read_whole_file(file_name);
    } catch (const FileReadFailure& failure) {
        if (failure.stage == FileReadFailure::Stage::kOpen)
            throw AppError(cannot_open_file_message(file_name));
        throw AppError(kStreamReadMessage);
    }
    return decode_bitmap(bytes);
}

void save_bitmap_file(const std::string& file_name, const Picture& picture) {
    const std::vector<std::uint8_t> bytes = encode_bitmap(picture);
    try {
        write_file_atomically(file_name, bytes);
    } catch (const FileWriteFailure& failure) {
        if (failure.stage == FileWriteFailure::Stage::kCreate)
            throw AppError(cannot_create_file_message(file_name));
        throw AppError(kStreamWriteMessage);
    }
}

}  // namespace vb
