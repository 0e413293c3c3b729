#include "platform/file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vb {

namespace {

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { ::close(fd_); }
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

FileBytes read_whole_file(const std::string& file_name, FileKind accepted) {
    using Stage = FileReadFailure::Stage;
    const int fd = ::open(file_name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw FileReadFailure{Stage::kOpen, errno};
    const FileDescriptor file(fd);

    // The size is only a first guess: reading goes on to the real end, so a file that grows or a
    // special file without a size still reads whole. One byte more than the size lets a regular
    // file end with a single short read.
    struct stat st {};
    const bool known = ::fstat(fd, &st) == 0;
    if (accepted == FileKind::kRegularOnly && !(known && S_ISREG(st.st_mode)))
        throw FileReadFailure{Stage::kOpen, known ? EINVAL : errno};
    std::size_t capacity = 64 * 1024;
    if (known && st.st_size > 0) capacity = static_cast<std::size_t>(st.st_size) + 1;

    FileBytes bytes(capacity);
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw FileReadFailure{Stage::kRead, errno};
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

}  // namespace vb
