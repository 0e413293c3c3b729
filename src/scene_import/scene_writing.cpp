#include "scene_import/scene_writing.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string_view>

#include "scene/scene_files.h"
#include "scene_import/import_error.h"
#include "scene_import/system_errors.h"

namespace vb::scene_import {

namespace {

namespace fs = std::filesystem;

// The hidden names of a run's own files beside their targets: the new file until it is put in
// place, and the old one while the others go in place.
constexpr std::string_view kNewPrefix = ".varbodine1-scene-new-";
constexpr std::string_view kOldPrefix = ".varbodine1-scene-old-";

// A write that failed, with the system's errno value.
struct Failure {
    int error;
};

[[noreturn]] void fail(int error) { throw Failure{error}; }

std::string folder_of(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

// A hidden name beside `target`, short enough for any folder.
std::string beside(const std::string& target, std::string_view prefix) {
    return (fs::path(folder_of(target)) /
            (std::string(prefix) + fs::path(target).filename().string().substr(0, 200)))
        .string();
}

// The folder locked against other runs for as long as this lives, by a lock file in it.
class FolderLock {
  public:
    explicit FolderLock(const std::string& folder)
        : path_((fs::path(folder) / kSceneLockFile).string()) {
        for (;;) {
            fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
            if (fd_ < 0) refuse(folder, errno);
            while (::flock(fd_, LOCK_EX) != 0)
                if (errno != EINTR) refuse(folder, errno);
            // The run before removes the file as it ends: a lock taken on a file no longer
            // there would lock nothing that the next run finds.
            struct stat held {
            }, named{};
            if (::fstat(fd_, &held) == 0 && ::stat(path_.c_str(), &named) == 0 &&
                held.st_dev == named.st_dev && held.st_ino == named.st_ino)
                return;
            ::close(fd_);
        }
    }
    ~FolderLock() {
        ::unlink(path_.c_str());
        ::close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    [[noreturn]] void refuse(const std::string& folder, int error) {
        if (fd_ >= 0) ::close(fd_);
        throw ImportError(folder, "cannot be locked for writing (" + system_error_text(error) +
                                      "); nothing was written");
    }

    std::string path_;
    int fd_ = -1;
};

// What a stopped run or save left in the folder: this program's own hidden files, and the
// temporary files of the scene's files (".corvinel.txt.XXXXXX") old enough to be no save in
// progress.
bool is_leftover(const fs::directory_entry& entry) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(kNewPrefix) || name.starts_with(kOldPrefix)) return true;
    using namespace vb::scene;
    for (const char* scene_file : {kFirstFigurePicture, kSecondFigurePicture, kBackPicture,
                                   kBackgroundPicture, kPrimaryMaskFile, kSecondaryMaskFile}) {
        std::string prefix(".");
        prefix.append(scene_file).push_back('.');
        if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) continue;
        std::error_code error;
        const auto modified = entry.last_write_time(error);
        return !error && modified < fs::file_time_type::clock::now() -
                                        std::chrono::minutes(kStaleTemporaryMinutes);
    }
    return false;
}

void remove_leftovers(const std::string& folder) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file(error) && is_leftover(entry)) fs::remove(entry.path(), error);
}

// Refuses, in one line, to replace files that exist unless that is allowed.
void check_existing(const std::vector<PlannedFile>& files) {
    std::string names;
    int count = 0;
    for (const PlannedFile& file : files) {
        std::error_code ignored;
        if (!fs::exists(fs::symlink_status(file.path, ignored))) continue;
        names += (count++ == 0 ? "" : ", ") + file.path;
    }
    if (count == 1) throw ImportError(names, "exists already (--force replaces it)");
    if (count > 1) throw ImportError(names, "exist already (--force replaces them)");
}

// The file that writing to `path` writes: the end of its chain of symbolic links, so that a link
// stays a link and the file it leads to is replaced (as the program's other saves do).
std::string end_of_links(std::string path) {
    constexpr int kMostLinks = 40;  // the system's own limit
    for (int followed = 0; followed <= kMostLinks; ++followed) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
        const fs::path target = fs::read_symlink(path, error);
        if (error) fail(error.value());
        path =
            target.is_absolute() ? target.string() : (fs::path(folder_of(path)) / target).string();
    }
    fail(ELOOP);
}

void sync_folder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) fail(errno);
    const int synced = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (synced != 0) fail(error);
}

// One file of the scene on its way into place.
class Placement {
  public:
    explicit Placement(const PlannedFile& file) : file_(file) {}
    Placement(const Placement&) = delete;
    Placement& operator=(const Placement&) = delete;
    ~Placement() { undo(); }

    const std::string& shown() const { return file_.path; }
    const std::string& target() const { return target_; }

    // The new file, written whole and synced beside its target, which is checked to be one
    // that may be replaced the way writing over it in place may.
    void prepare() {
        struct stat old {};
        existed_ = ::stat(file_.path.c_str(), &old) == 0;
        if (existed_) {
            if (S_ISDIR(old.st_mode)) fail(EISDIR);
            if (!S_ISREG(old.st_mode)) fail(EACCES);  // a FIFO or a device is not a file's place
            if (::faccessat(AT_FDCWD, file_.path.c_str(), W_OK, AT_EACCESS) != 0) fail(errno);
        } else if (errno != ENOENT) {
            fail(errno);
        }
        target_ = end_of_links(file_.path);
        const int fd = create_new();
        try {
            // The old file's permissions, or (the system applies the mask) a new file's.
            if (existed_ && ::fchmod(fd, old.st_mode & 07777) != 0) fail(errno);
            for (std::size_t written = 0; written < file_.bytes.size();) {
                const ssize_t n =
                    ::write(fd, file_.bytes.data() + written, file_.bytes.size() - written);
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) fail(errno);
                if (n == 0) fail(ENOSPC);
                written += std::size_t(n);
            }
            if (::fsync(fd) != 0) fail(errno);
        } catch (const Failure&) {
            ::close(fd);
            throw;
        }
        if (::close(fd) != 0) fail(errno);
    }

    // The new file in the target's place; the old one stays under a hidden name until every
    // file is in place (as a second name of it, where the file system allows, so that the
    // target's name is never missing).
    void place() {
        if (existed_) {
            backup_ = beside(target_, kOldPrefix);
            ::unlink(backup_.c_str());
            if (::link(target_.c_str(), backup_.c_str()) != 0 &&
                ::rename(target_.c_str(), backup_.c_str()) != 0) {
                backup_.clear();
                fail(errno);
            }
        }
        if (::rename(fresh_.c_str(), target_.c_str()) != 0) fail(errno);
        fresh_.clear();
        placed_ = true;
    }

    // Once every file is in place and synced: the old file goes.
    void keep() {
        if (!backup_.empty()) ::unlink(backup_.c_str());
        backup_.clear();
        placed_ = false;
    }

  private:
    // A new file of a name of its own beside the target, created with the mode a new file gets.
    int create_new() {
        std::random_device seed;
        std::mt19937 random(seed());
        constexpr std::string_view kLetters =
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = beside(target_, kNewPrefix) + "-";
            for (int i = 0; i < 6; ++i) name += kLetters[random() % kLetters.size()];
            const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                fresh_ = name;
                return fd;
            }
            if (errno != EEXIST) fail(errno);
        }
        fail(EEXIST);
    }

    // Back to how it was: the new file gone, the old one at its name.
    void undo() {
        if (!fresh_.empty()) ::unlink(fresh_.c_str());
        if (!backup_.empty()) {
            ::rename(backup_.c_str(), target_.c_str());
            ::unlink(backup_.c_str());  // still there when it was a second name of the target
        } else if (placed_) {
            ::unlink(target_.c_str());
        }
    }

    const PlannedFile& file_;
    bool existed_ = false;
    bool placed_ = false;
    std::string target_;
    std::string fresh_;
    std::string backup_;
};

}  // namespace

void write_scene_files(const std::string& folder, const std::vector<PlannedFile>& files,
                       bool force) {
    std::error_code error;
    const bool made = fs::create_directories(folder, error);
    if (error) throw ImportError(folder, "cannot be made (" + error.message() + ")");
    const FolderLock lock(folder);
    remove_leftovers(folder);
    // Checked here, under the lock, right before the writes: another run may have written the
    // files while this one read its pictures.
    if (!force) check_existing(files);

    std::vector<std::unique_ptr<Placement>> placements;
    const Placement* current = nullptr;
    try {
        for (const PlannedFile& file : files) {
            placements.push_back(std::make_unique<Placement>(file));
            current = placements.back().get();
            placements.back()->prepare();
        }
        std::set<std::string> folders;
        for (const auto& placement : placements) {
            current = placement.get();
            placement->place();
            folders.insert(folder_of(placement->target()));
        }
        // The files count as written once their names are on the disk too.
        current = nullptr;
        if (made) {
            // And the folder made for them, in its own folder.
            fs::path path = fs::absolute(folder).lexically_normal();
            if (!path.has_filename()) path = path.parent_path();
            folders.insert(path.parent_path().string());
        }
        for (const std::string& name : folders) sync_folder(name);
    } catch (const Failure& failure) {
        const std::string file = current != nullptr ? current->shown() : folder;
        // Every new file is removed and every old one put back, last placed first.
        while (!placements.empty()) placements.pop_back();
        throw ImportError(file, "cannot be written (" + system_error_text(failure.error) +
                                    "); nothing was written");
    }
    for (const auto& placement : placements) placement->keep();
}

}  // namespace vb::scene_import
