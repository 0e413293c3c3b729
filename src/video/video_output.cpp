#include "video/video_output.h"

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

// A temporary name beside `target` from `pattern` ending in "XXXXXX", made by `make` (mkstemp or
// mkdtemp) so that no other file is ever taken over.
std::string make_temporary(const std::string& target, bool folder, const std::string& output) {
    std::string name = folder_of(target) + "/." + base_of(target).substr(0, 200) + ".XXXXXX";
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    if (folder) {
        if (::mkdtemp(buffer.data()) == nullptr)
            throw AppError(cannot_write_message(output, errno));
        // mkdtemp makes the folder private; give it what a new folder gets.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(buffer.data(), 0777 & ~mask);
    } else {
        const int fd = ::mkstemp(buffer.data());
        if (fd < 0) throw AppError(cannot_write_message(output, errno));
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
        ::close(fd);
    }
    return buffer.data();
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

    if (::stat(target_.c_str(), &st) == 0) {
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
    temporary_ = make_temporary(target_, folder_, output_);
}

OutputPlace::~OutputPlace() {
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
