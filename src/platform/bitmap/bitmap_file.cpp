#include "platform/bitmap/bitmap_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/app_error.h"
#include "platform/atomic_file.h"
#include "platform/bitmap/bitmap_codec.h"

namespace vb {

Picture load_bitmap_file(const std::string& file_name) {
    const int fd = ::open(file_name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw AppError(cannot_open_file_message(file_name));
    std::vector<std::uint8_t> bytes;
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw AppError(cannot_open_file_message(file_name));
    }
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(got);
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
