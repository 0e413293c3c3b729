#include "platform/file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vb {

FileReader::FileReader(const std::string& file_name) {
    using Stage = FileReadFailure::Stage;
    // Without O_NONBLOCK, opening a FIFO waits for a writer, for ever if none comes. Once the file
    // is known to be a regular one, the flag is taken off again: it is then read as usual.
    fd_ = ::open(file_name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) throw FileReadFailure{Stage::kOpen, errno};
    struct stat st {};
    int refusal = 0;
    if (::fstat(fd_, &st) != 0)
        refusal = errno;
    else if (S_ISDIR(st.st_mode))
        refusal = EISDIR;
    else if (!S_ISREG(st.st_mode))
        refusal = EACCES;
    else if (const int flags = ::fcntl(fd_, F_GETFL);
             flags < 0 || ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) != 0)
        refusal = errno;
    if (refusal != 0) {
        ::close(fd_);
        throw FileReadFailure{Stage::kOpen, refusal};
    }
    size_when_opened_ = static_cast<std::uint64_t>(st.st_size);
}

FileReader::~FileReader() { ::close(fd_); }

std::size_t FileReader::read(std::span<std::uint8_t> into, bool past_holes) {
    if (past_holes) {
        // Where the file system keeps no holes, or cannot tell, the data starts right here and
        // the zeros are read like any bytes. No data after here: the rest is hole, or nothing.
        const off_t data = ::lseek(fd_, static_cast<off_t>(offset_), SEEK_DATA);
        if (data >= 0)
            offset_ = static_cast<std::uint64_t>(data);
        else if (errno == ENXIO)
            return 0;
    }
    std::size_t got = 0;
    while (got < into.size()) {
        const ssize_t n = ::read(fd_, into.data() + got, into.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw FileReadFailure{FileReadFailure::Stage::kRead, errno};
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    offset_ += got;
    return got;
}

std::size_t FileReader::read_at(std::uint64_t offset, std::span<std::uint8_t> into) const {
    std::size_t got = 0;
    while (got < into.size()) {
        const ssize_t n =
            ::pread(fd_, into.data() + got, into.size() - got, static_cast<off_t>(offset + got));
        if (n < 0) {
            if (errno == EINTR) continue;
            throw FileReadFailure{FileReadFailure::Stage::kRead, errno};
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return got;
}

FileBytes FileReader::read_to_end() {
    // One byte more than the size lets a file end with a single short read.
    const std::uint64_t left = size_when_opened_ > offset_ ? size_when_opened_ - offset_ : 0;
    FileBytes bytes(static_cast<std::size_t>(left) + 1);
    std::size_t got = 0;
    for (;;) {
        got += read(std::span(bytes).subspan(got));
        if (got < bytes.size()) break;
        bytes.resize(bytes.size() * 2);
    }
    bytes.resize(got);
    return bytes;
}

FileBytes read_whole_file(const std::string& file_name) {
    return FileReader(file_name).read_to_end();
}

}  // namespace vb
