/*
 * Moves pictures between disk and memory, leaving the format itself to the codec. Loading reads
 * the whole file into one buffer and decodes it after the descriptor is closed; saving encodes the
 * whole picture before the target is touched. System failures become AppError messages for the
 * user.
 */
#include "platform/bitmap/bitmap_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <span>
#include <vector>

#include "platform/app_error.h"
#include "platform/atomic_file.h"
#include "platform/bitmap/bitmap_codec.h"

namespace vb {

Picture load_bitmap_file(const std::string& file_name) {
    const int fd = ::open(file_name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw AppError(cannot_open_file_message(file_name));
    struct stat st {};
    // A directory also opens read-only, and st_size is a usable length only for a regular file.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw AppError(cannot_open_file_message(file_name));
    }
    // Not cleared first: the read fills it, and the decoder sees only what was read. The film
    // reads three pictures a frame.
    const std::size_t size = static_cast<std::size_t>(st.st_size);
    const auto bytes = std::make_unique_for_overwrite<std::uint8_t[]>(size);
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, bytes.get() + got, size - got);
        // Tested before the next line, which would otherwise take an interrupted read for the end.
        if (n < 0 && errno == EINTR) continue;
        // Zero means the file shrank after fstat; the decoder then gets just the `got` bytes.
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return decode_bitmap(std::span<const std::uint8_t>(bytes.get(), got));
}

void save_bitmap_file(const std::string& file_name, const Picture& picture) {
    const std::vector<std::uint8_t> bytes = encode_bitmap(picture);
    try {
        write_file_atomically(file_name, bytes);
    } catch (const FileWriteFailure& failure) {
        // Only a failure at the create stage names the file; later stages give the general write
        // message.
        if (failure.stage == FileWriteFailure::Stage::kCreate)
            throw AppError(cannot_create_file_message(file_name));
        throw AppError(kStreamWriteMessage);
    }
}

}  // namespace vb
