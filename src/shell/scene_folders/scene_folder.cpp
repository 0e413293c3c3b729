/*
 * Moves the program into a scene's folder, tells which scene files a folder holds, and prepares
 * folder names for display. The folder in use is the process's current directory, not a variable:
 * enter_scene_folder changes it, and current_folder and title_with_folder ask the system for it
 * each time. A failed entry travels as a FolderNotEntered with its errno value, which the two text
 * functions turn into a terminal line or a French message.
 */
#include "shell/scene_folders/scene_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "scene/scene_files.h"

namespace vb {

// stat follows links, so a link to a folder counts. A path that cannot be examined, for lack of
// permission for instance, gives false just like a missing one.
bool is_folder(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::string enter_scene_folder(const std::string& given) {
    const std::filesystem::path path(given);
    struct stat status {};
    // True only for something that exists and is no folder. A missing path stays as given, so that
    // chdir fails on it and the error names what the user asked for, not its parent.
    const bool file = ::stat(given.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
    // "/a/photo.jpg" leads to "/a"; a bare "photo.jpg" has no parent path, and chdir refuses an
    // empty string, so it becomes ".".
    const std::filesystem::path folder_path = !file                    ? path
                                              : path.has_parent_path() ? path.parent_path()
                                                                       : std::filesystem::path(".");
    const std::string folder = folder_path.string();
    if (::chdir(folder.c_str()) != 0) throw FolderNotEntered{folder, errno};
    // Asked of the system again, since `folder` may be relative and would mean something else
    // after the chdir.
    return current_folder();
}

std::string folder_not_entered_line(const FolderNotEntered& failure) {
    return "varbodine1: cannot work in the folder '" + failure.folder +
           "': " + std::strerror(failure.error);
}

std::string folder_not_entered_message(const FolderNotEntered& failure) {
    const std::string start = "Impossible d'ouvrir le dossier " + failure.folder;
    switch (failure.error) {
        case ENOENT:
            return start + " : il n'existe pas";
        case ENOTDIR:
            return start + " : ce n'est pas un dossier";
        case EACCES:
        case EPERM:
            return start + " : accès refusé";
        default:
            return start + " (" + std::strerror(failure.error) + ")";
    }
}

std::string current_folder() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::string() : folder.string();
}

namespace {

// Any kind of entry with that name counts, but not a link whose target is missing.
bool exists(const std::string& folder, const char* name) {
    struct stat status {};
    return ::stat((folder + "/" + name).c_str(), &status) == 0;
}

// This order is also the one in which scene_files_in lists the pictures, before the masks.
constexpr const char* kPictures[] = {scene::kFirstFigurePicture, scene::kBackPicture,
                                     scene::kSecondFigurePicture, scene::kBackgroundPicture};

}  // namespace

bool holds_scene_pictures(const std::string& folder) {
    for (const char* picture : kPictures)
        if (exists(folder, picture)) return true;
    return false;
}

std::vector<std::string> scene_files_in(const std::string& folder) {
    std::vector<std::string> present;
    for (const char* picture : kPictures)
        if (exists(folder, picture)) present.emplace_back(picture);
    for (const char* mask : {scene::kPrimaryMaskFile, scene::kSecondaryMaskFile})
        if (exists(folder, mask)) present.emplace_back(mask);
    return present;
}

std::string shown_folder(const std::string& folder) {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/' || !is_folder(home)) return folder;
    // Trailing slashes go, so that HOME "/home/u/" still matches "/home/u". A home of "/" is left
    // unabbreviated, or the root folder would show as "~".
    std::string root = home;
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    if (root == "/") return folder;
    if (folder == root) return "~";
    // The slash after the prefix is checked so that only whole path components match: with home
    // "/home/u", "/home/u/scene" becomes "~/scene" while "/home/u2" stays as it is.
    if (folder.size() > root.size() && folder.starts_with(root) && folder[root.size()] == '/') {
        std::string shown(1, '~');
        shown.append(folder, root.size());
        return shown;
    }
    return folder;
}

std::string as_label(const std::string& text) {
    std::string label;
    for (const char c : text) {
        // "A & B" becomes "A && B", which FLTK draws as "A & B".
        if (c == '&' || c == '@') label += c;
        label += c;
    }
    return label;
}

std::string title_with_folder(const std::string& what) {
    const std::string folder = current_folder();
    std::string title = "varbodine1";
    if (!what.empty()) title += " – " + what;
    return folder.empty() ? title : title + " – " + shown_folder(folder);
}

}  // namespace vb
