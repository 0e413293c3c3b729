#include "platform/file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vb {

OpenedFile::OpenedFile(const std::string& file_name, FileKind accepted) {
    using Stage = FileReadFailure::Stage;
    fd_ = ::open(file_name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) throw FileReadFailure{Stage::kOpen, errno};

    struct stat st {};
    const bool known = ::fstat(fd_, &st) == 0;
    if (accepted == FileKind::kRegularOnly && !(known && S_ISREG(st.st_mode))) {
        const int err = known ? EINVAL : errno;
        ::close(fd_);
        throw FileReadFailure{Stage::kOpen, err};
    }
    size_known_ = known && st.st_size > 0;
    if (size_known_) size_ = static_cast<std::uint64_t>(st.st_size);
}

OpenedFile::~OpenedFile() { ::close(fd_); }

std::size_t OpenedFile::read_at(std::uint64_t offset, std::span<std::uint8_t> bytes) const {
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n =
            ::pread(fd_, bytes.data() + got, bytes.size() - got, static_cast<off_t>(offset + got));
        if (n < 0) {
            if (errno == EINTR) continue;
            throw FileReadFailure{FileReadFailure::Stage::kRead, errno};
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return got;
}

FileBytes OpenedFile::read_all() const {
    // The size is only a first guess: reading goes on to the real end, so a file that grows or a
    // special file without a size still reads whole. One byte more than the size lets a regular
    // file end with a single short read.
    std::size_t capacity = 64 * 1024;
    if (size_known_) capacity = static_cast<std::size_t>(size_) + 1;

    FileBytes bytes(capacity);
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(fd_, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw FileReadFailure{FileReadFailure::Stage::kRead, errno};
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

FileBytes read_whole_file(const std::string& file_name, FileKind accepted) {
    return OpenedFile(file_name, accepted).read_all();
}

}  // namespace vb
