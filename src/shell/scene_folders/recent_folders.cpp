/*
 * Keeps a short list of folders in a text file under the user's configuration folder.
 * RecentFolders holds no list in memory: each operation reads the file, changes the result and
 * writes it back, with the free functions doing the parsing, ordering and writing. Folders that
 * have disappeared are sorted out while reading, and the class reports them on its notes stream. A
 * failed write is reported there too, so the caller still gets its list.
 */
#include "shell/scene_folders/recent_folders.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "platform/app_error.h"
#include "platform/atomic_file.h"
#include "shell/scene_folders/scene_folder.h"

namespace vb {

namespace {

bool absolute(const char* path) { return path != nullptr && path[0] == '/'; }

// What a line may hold: an absolute path, no control character.
bool keepable(const std::string& folder) {
    // The file holds one folder a line, so a line break within a name would split it in two. The
    // cast keeps the bytes of accented UTF-8 letters: where char is signed they are negative and
    // would count as below 0x20.
    return folder.starts_with('/') && std::none_of(folder.begin(), folder.end(), [](char c) {
               return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
           });
}

}  // namespace

std::string recent_folders_file(const char* xdg_config_home, const char* home) {
    std::string config;
    if (absolute(xdg_config_home)) {
        config = xdg_config_home;
    } else if (absolute(home)) {
        config = home;
        while (config.ends_with('/')) config.pop_back();
        config += "/.config";
    } else {
        return {};
    }
    // "/" itself ends empty, and the file's name brings the slash back.
    while (config.ends_with('/')) config.pop_back();
    // With HOME "/home/u/" this gives "/home/u/.config/varbodine1/recent-folders"; with
    // XDG_CONFIG_HOME "/" it gives "/varbodine1/recent-folders".
    return config + "/varbodine1/recent-folders";
}

std::string recent_folders_file() {
    return recent_folders_file(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

RecentFolderList read_recent_folders(const std::string& file) {
    RecentFolderList list;
    if (file.empty()) return list;
    std::ifstream in(file);
    std::string line;
    // Only folders that still exist count towards the limit, so gone ones do not take the place of
    // later lines. Reading stops at the eighth, and whatever follows is neither checked nor
    // reported as gone.
    while (list.folders.size() < kMostRecentFolders && std::getline(in, line)) {
        if (!keepable(line)) continue;
        // Both lists are searched, so that a gone folder named twice is reported once.
        if (std::find(list.folders.begin(), list.folders.end(), line) != list.folders.end() ||
            std::find(list.gone.begin(), list.gone.end(), line) != list.gone.end())
            continue;
        (is_folder(line) ? list.folders : list.gone).push_back(line);
    }
    return list;
}

std::vector<std::string> with_folder_first(const std::vector<std::string>& folders,
                                           const std::string& folder) {
    // With a, b, c in the list, adding b gives b, a, c; adding a new folder to a full list of
    // eight drops the last.
    std::vector<std::string> list{folder};
    for (const std::string& other : folders)
        if (other != folder && list.size() < kMostRecentFolders) list.push_back(other);
    return list;
}

void write_recent_folders(const std::string& file, const std::vector<std::string>& folders) {
    std::string text;
    for (const std::string& folder : folders)
        if (keepable(folder)) text += folder + "\n";
    std::error_code error;
    // The error is not looked at: if the folder could not be made, the write below fails and
    // reports it.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), error);
    try {
        write_file_atomically(
            file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    } catch (const FileWriteFailure&) {
        throw cannot_create_file(file);
    }
}

std::vector<std::string> RecentFolders::read() {
    RecentFolderList list = read_recent_folders(file_);
    for (const std::string& folder : list.gone) note_gone(folder);
    // Written back only when something is gone, so each loss is noted once and an ordinary read
    // leaves the file alone.
    if (!list.gone.empty()) write(list.folders);
    return list.folders;
}

std::vector<std::string> RecentFolders::add(const std::string& folder) {
    std::vector<std::string> folders = with_folder_first(read(), folder);
    write(folders);
    return folders;
}

std::vector<std::string> RecentFolders::forget(const std::string& folder) {
    RecentFolderList list = read_recent_folders(file_);
    for (const std::string& gone : list.gone) note_gone(gone);
    // The read may have found `folder` gone already, and the loop above has then noted it; this
    // avoids a second line.
    if (std::find(list.gone.begin(), list.gone.end(), folder) == list.gone.end()) note_gone(folder);
    // Needed when the folder is there again by the time of this read: the caller found it gone, so
    // it leaves the list all the same.
    std::erase(list.folders, folder);
    write(list.folders);
    return list.folders;
}

void RecentFolders::write(const std::vector<std::string>& folders) {
    if (file_.empty()) return;
    try {
        write_recent_folders(file_, folders);
    } catch (const AppError&) {
        notes_ << "varbodine1: cannot keep the list of recent folders in '" << file_ << "'\n";
    }
}

void RecentFolders::note_gone(const std::string& folder) {
    notes_ << "varbodine1: the recent folder '" << folder
           << "' is gone; it leaves the list of recent folders\n";
}

}  // namespace vb
