#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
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

[[noreturn]] void fail(FileWriteFailure::Stage stage, int err) {
    throw FileWriteFailure{stage, err};
}

// Six letters or digits no other file beside the target is likely to end with.
std::string random_suffix() {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char noise[6] = {};
    if (::getrandom(noise, sizeof noise, GRND_NONBLOCK) != sizeof noise) {
        // No entropy yet, early at boot: the clock differs from one attempt to the next.
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        unsigned long long mix = static_cast<unsigned long long>(now.tv_nsec) ^
                                 static_cast<unsigned long long>(::getpid()) << 20;
        for (unsigned char& c : noise) {
            c = static_cast<unsigned char>(mix);
            mix = mix >> 8 | mix << 56;
        }
    }
    std::string suffix;
    for (const unsigned char c : noise) suffix += kLetters[c % (sizeof kLetters - 1)];
    return suffix;
}

struct TemporaryFile {
    int fd;
    std::string name;
};

// A new hidden file beside `file_name`, named after it, short enough for any folder even when the
// target's own name is near the 255-byte limit. Created with mode 0666 so that the kernel
// applies the umask (or the folder's default ACL): asking the umask means setting it, which
// would change it for a moment under the program's other threads.
TemporaryFile create_temporary_file(const std::string& file_name) {
    const std::string start = folder_of(file_name) + "." + base_of(file_name).substr(0, 200) + ".";
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string name = start + random_suffix();
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return {fd, std::move(name)};
        if (errno != EEXIST) fail(FileWriteFailure::Stage::kCreate, errno);
    }
    fail(FileWriteFailure::Stage::kCreate, EEXIST);
}

// Puts the folder's entries on the disk, so that a rename in it survives a power cut. File
// systems that cannot sync a folder say EINVAL: there is nothing more to do on them.
void sync_folder(const std::string& file_name) {
    const std::string folder = folder_of(file_name);
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) fail(FileWriteFailure::Stage::kWrite, errno);
    const int synced = ::fsync(fd);
    const int err = errno;
    ::close(fd);
    if (synced != 0 && err != EINVAL) fail(FileWriteFailure::Stage::kWrite, err);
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
                           Durability durability, const ReplacedFileTaker& take_replaced) {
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
    const TemporaryFile temp = create_temporary_file(path);
    const int fd = temp.fd;
    const std::string& temp_name = temp.name;

    auto abandon = [&](Stage stage, int err) {
        ::close(fd);
        ::unlink(temp_name.c_str());
        fail(stage, err);
    };

    // A file replaced keeps its mode.
    if (exists && ::fchmod(fd, target.st_mode & 07777) != 0) abandon(Stage::kCreate, errno);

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
    // A file system that cannot sync a file says EINVAL.
    if (durability == Durability::kSynced && ::fsync(fd) != 0 && errno != EINVAL)
        abandon(Stage::kWrite, errno);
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
        if (durability == Durability::kSynced) sync_folder(path);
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
    if (durability == Durability::kSynced) sync_folder(path);
}

}  // namespace vb
