#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

namespace vb {

namespace {

std::string folder_of(const std::string& file_name) {
    const auto slash = file_name.find_last_of('/');
    return slash == std::string::npos ? std::string() : file_name.substr(0, slash + 1);
}

std::string base_of(const std::string& file_name) {
    const auto slash = file_name.find_last_of('/');
    return slash == std::string::npos ? file_name : file_name.substr(slash + 1);
}

// The temporary file's name: hidden, after the target, short enough for any folder even when
// the target's own name is near the 255-byte limit.
std::string temporary_name_pattern(const std::string& file_name) {
    return folder_of(file_name) + "." + base_of(file_name).substr(0, 200) + ".XXXXXX";
}

[[noreturn]] void fail(FileWriteFailure::Stage stage, int err) {
    throw FileWriteFailure{stage, err};
}

// Puts the new file at `path` and the file that was there at `temp_name`, in one step as a rename
// would. False where that cannot be done (a file system without the exchange, a target gone
// meanwhile): the caller renames instead. A target that turns out not to be a regular file after
// all is put back and refused.
bool trade_places(const std::string& temp_name, const std::string& path) {
    if (::renameat2(AT_FDCWD, temp_name.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) != 0)
        return false;
    struct stat old {};
    if (::lstat(temp_name.c_str(), &old) == 0 && S_ISREG(old.st_mode)) return true;
    ::renameat2(AT_FDCWD, temp_name.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE);
    ::unlink(temp_name.c_str());
    fail(FileWriteFailure::Stage::kCreate, EACCES);
}

}  // namespace

// The system follows at most 40 symbolic links in a row; a longer chain counts as a loop.
constexpr int kMaxLinksFollowed = 40;

std::string end_of_links(const std::string& file_name) {
    std::string name = file_name;
    for (int followed = 0;; ++followed) {
        struct stat st {};
        if (::lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return name;
        if (followed == kMaxLinksFollowed) fail(FileWriteFailure::Stage::kCreate, ELOOP);
        std::vector<char> text(PATH_MAX);
        const ssize_t n = ::readlink(name.c_str(), text.data(), text.size());
        if (n < 0) fail(FileWriteFailure::Stage::kCreate, errno);
        if (static_cast<std::size_t>(n) == text.size())
            fail(FileWriteFailure::Stage::kCreate, ENAMETOOLONG);
        const std::string target(text.data(), static_cast<std::size_t>(n));
        name = target.starts_with('/') ? target : folder_of(name) + target;
    }
}

void write_file_atomically(const std::string& file_name, std::span<const std::uint8_t> bytes,
                           const ReplacedFileTaker& take_replaced) {
    using Stage = FileWriteFailure::Stage;
    if (file_name.empty() || file_name.back() == '/') fail(Stage::kCreate, ENOENT);

    // rename() would happily replace a read-only file, so the target's own permission is checked
    // first: replacing must be refused exactly where overwriting in place would be. The checks go
    // through the name as given, so the system follows its links by its own rules.
    struct stat target {};
    const bool exists = ::stat(file_name.c_str(), &target) == 0;
    if (exists) {
        if (S_ISDIR(target.st_mode)) fail(Stage::kCreate, EISDIR);
        // A FIFO or a device is not replaced by a file: it may not be written as one.
        if (!S_ISREG(target.st_mode)) fail(Stage::kCreate, EACCES);
        // Judged for the effective user, the one who would open the file.
        if (::faccessat(AT_FDCWD, file_name.c_str(), W_OK, AT_EACCESS) != 0)
            fail(Stage::kCreate, errno);
    } else if (errno != ENOENT) {
        fail(Stage::kCreate, errno);
    }

    // A symbolic link stays a link: the file it leads to is what is replaced, by a temporary file
    // beside it, and a dangling link's file is created where the link leads, as writing through
    // the link would.
    const std::string path = end_of_links(file_name);
    std::string temp_name = temporary_name_pattern(path);
    std::vector<char> temp_buffer(temp_name.begin(), temp_name.end());
    temp_buffer.push_back('\0');
    const int fd = ::mkstemp(temp_buffer.data());
    if (fd < 0) fail(Stage::kCreate, errno);
    temp_name.assign(temp_buffer.data());

    auto abandon = [&](Stage stage, int err) {
        ::close(fd);
        ::unlink(temp_name.c_str());
        fail(stage, err);
    };

    // mkstemp makes the file private; give it the mode the target had, or what a new file gets.
    mode_t mode = 0;
    if (exists) {
        mode = target.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0) abandon(Stage::kCreate, errno);

    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            abandon(Stage::kWrite, errno);
        }
        // A write that makes no progress would otherwise loop for ever.
        if (n == 0) abandon(Stage::kWrite, ENOSPC);
        written += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp_name.c_str());
        fail(Stage::kWrite, err);
    }
    if (exists && take_replaced && trade_places(temp_name, path)) {
        try {
            take_replaced(temp_name);
        } catch (...) {
            ::unlink(temp_name.c_str());
        }
        return;
    }
    if (::rename(temp_name.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp_name.c_str());
        // Refused for permission (another user's file in a sticky folder): the target is what
        // could not be made.
        const bool refused = err == EACCES || err == EPERM || err == EROFS;
        fail(refused ? Stage::kCreate : Stage::kWrite, err);
    }
}

}  // namespace vb
