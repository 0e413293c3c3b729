#include "video/video_output.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <system_error>
#include <vector>

#include "platform/app_error.h"
#include "platform/atomic_file.h"

namespace vb::video {

namespace {

std::string lower_case(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string system_text(int error) { return std::generic_category().message(error); }

// The name without the trailing slashes a folder may be given with ("/" stays "/").
std::string without_trailing_slashes(std::string name) {
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    return name;
}

std::string folder_of(const std::string& name) {
    const auto slash = name.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : name.substr(0, slash);
}

std::string base_of(const std::string& name) {
    const auto slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

bool is_empty_folder(const std::string& folder) {
    std::error_code error;
    return std::filesystem::is_empty(folder, error) && !error;
}

// The temporaries of `target` start so: a hidden name, then six characters of mkstemp's.
std::string temporary_prefix(const std::string& target) {
    std::string prefix(1, '.');
    prefix += base_of(target).substr(0, 200);
    prefix += '.';
    return prefix;
}

// Temporary files of `target` that no writer holds any more: one killed outright (no stop, no
// failure path) leaves its file behind. A writer holds a lock on its own for as long as it runs.
void remove_stale_temporaries(const std::string& target) {
    const std::string folder = folder_of(target);
    const std::string prefix = temporary_prefix(target);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string path = folder + "/" + name;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.c_str());
        ::close(fd);
    }
    ::closedir(dir);
}

// The mode a new file gets.
mode_t new_file_mode(mode_t all) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return all & ~mask;
}

}  // namespace

VideoKind video_kind_for(const std::string& output) {
    if (output.empty() || output.back() == '/') return VideoKind::kPngFolder;
    const std::string base = base_of(output);
    const auto dot = base.find_last_of('.');
    // A leading dot names a hidden file, not an extension.
    if (dot == std::string::npos || dot == 0) return VideoKind::kPngFolder;
    const std::string extension = lower_case(base.substr(dot));
    if (extension == ".mp4") return VideoKind::kMp4;
    if (extension == ".webm") return VideoKind::kWebm;
    if (extension == ".gif") return VideoKind::kGif;
    throw AppError(output + ": unknown kind of video \"" + base.substr(dot) +
                   "\" (the name ends in .mp4, .webm or .gif, or in / for a folder of PNG frames)");
}

const char* video_kind_name(VideoKind kind) {
    switch (kind) {
        case VideoKind::kMp4:
            return "MP4 (H.264)";
        case VideoKind::kWebm:
            return "WebM (VP9)";
        case VideoKind::kGif:
            return "GIF";
        case VideoKind::kPngFolder:
            return "PNG frames";
    }
    return "";
}

bool needs_even_size(VideoKind kind) { return kind == VideoKind::kMp4 || kind == VideoKind::kWebm; }

std::string png_frame_name(int index, int count) {
    std::string digits = std::to_string(index);
    const std::size_t width =
        std::max<std::size_t>(4, std::to_string(std::max(count - 1, 0)).size());
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return "frame-" + digits + ".png";
}

std::string cannot_write_message(const std::string& output, int error) {
    return output + ": cannot be written (" + system_text(error) + ")";
}

OutputPlace::OutputPlace(const std::string& output, VideoKind kind)
    : output_(output), folder_(kind == VideoKind::kPngFolder) {
    if (output.empty()) throw AppError("the output has no name");
    // A symbolic link stays a link: what it leads to is written, beside itself.
    try {
        target_ = end_of_links(without_trailing_slashes(output));
    } catch (const FileWriteFailure& failure) {
        throw AppError(cannot_write_message(output_, failure.error));
    }
    const std::string parent = folder_of(target_);
    struct stat st {};
    if (::stat(parent.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            throw AppError(output_ + ": the folder " + parent + " does not exist");
        throw AppError(cannot_write_message(output_, errno));
    }
    if (!S_ISDIR(st.st_mode)) throw AppError(output_ + ": " + parent + " is not a folder");

    bool replaces = false;
    if (::stat(target_.c_str(), &st) == 0) {
        replaces = true;
        if (folder_ && !S_ISDIR(st.st_mode))
            throw AppError(output_ + ": is a file, not a folder for the frames");
        if (folder_ && !is_empty_folder(target_))
            throw AppError(output_ + ": the folder is not empty (give a new or an empty one)");
        if (!folder_ && S_ISDIR(st.st_mode)) throw AppError(output_ + ": is a folder");
        if (!folder_ && !S_ISREG(st.st_mode)) throw AppError(output_ + ": is not a regular file");
        // rename() would replace a file the user may not write: refuse as writing it would.
        if (::access(target_.c_str(), W_OK) != 0)
            throw AppError(cannot_write_message(output_, errno));
    }
    const mode_t replaced_mode = st.st_mode & 07777;
    std::string name = folder_of(target_);
    name += '/';
    name += temporary_prefix(target_);
    name += "XXXXXX";
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    if (folder_) {
        if (::mkdtemp(buffer.data()) == nullptr)
            throw AppError(cannot_write_message(output_, errno));
        // mkdtemp makes the folder private; give it what a new folder gets.
        ::chmod(buffer.data(), new_file_mode(0777));
    } else {
        remove_stale_temporaries(target_);
        lock_ = ::mkostemp(buffer.data(), O_CLOEXEC);
        if (lock_ < 0) throw AppError(cannot_write_message(output_, errno));
        // Held while the video is made: the next writer beside it leaves this one alone.
        ::flock(lock_, LOCK_EX);
        // mkstemp makes the file private; give it the mode of the file it replaces, or the one
        // a new file gets.
        ::fchmod(lock_, replaces ? replaced_mode : new_file_mode(0666));
    }
    temporary_ = buffer.data();
}

OutputPlace::~OutputPlace() {
    // Again after a discard: a folder of frames may have taken one more frame meanwhile.
    discard();
    if (lock_ >= 0) ::close(lock_);
}

void OutputPlace::discard() {
    if (committed_) return;
    std::error_code ignored;
    std::filesystem::remove_all(temporary_, ignored);
}

void OutputPlace::commit() {
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        throw AppError(cannot_write_message(output_, errno));
    committed_ = true;
}

}  // namespace vb::video
