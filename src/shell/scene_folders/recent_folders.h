#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace vb {

// How many folders "Dossiers récents" keeps.
inline constexpr std::size_t kMostRecentFolders = 8;

// The file that keeps them: "varbodine1/recent-folders" in $XDG_CONFIG_HOME, or in ~/.config
// when that is unset or no absolute path (as the XDG rules say); empty when HOME is no absolute
// path either. The arguments are the variables' values, null when unset.
std::string recent_folders_file(const char* xdg_config_home, const char* home);
// The same from the environment.
std::string recent_folders_file();

// The list as read: newest first.
struct RecentFolderList {
    std::vector<std::string> folders;
    // Those the file named that are no folder any more (removed, renamed, or no longer one):
    // left out of `folders`.
    std::vector<std::string> gone;
};

// Reads the file, one absolute folder a line. A missing or unreadable file is an empty list;
// lines that are no absolute path, repeats and lines past the eighth folder are left out.
RecentFolderList read_recent_folders(const std::string& file);

// `folder` first, then the others of `folders` without it, eight at most.
std::vector<std::string> with_folder_first(const std::vector<std::string>& folders,
                                           const std::string& folder);

// Writes the list atomically, creating the file's folder (and ~/.config) when missing. A folder
// whose name holds a line break cannot be kept and is left out. Throws AppError naming the file
// when it cannot be written.
void write_recent_folders(const std::string& file, const std::vector<std::string>& folders);

// The program's list, read anew from its file each time, so that the lists of two programs
// running at once meet. What goes wrong, and each folder left out because it is gone, is a line
// on `notes` (the terminal's), never a message box: the list is no work of the user's.
class RecentFolders {
  public:
    RecentFolders(std::string file, std::ostream& notes) : file_(std::move(file)), notes_(notes) {}

    // The folders, newest first; the gone ones leave the file.
    std::vector<std::string> read();
    // `folder` becomes the first; returns the list.
    std::vector<std::string> add(const std::string& folder);
    // `folder`, found gone, leaves the list with a line saying so; returns the list.
    std::vector<std::string> forget(const std::string& folder);

  private:
    void write(const std::vector<std::string>& folders);
    void note_gone(const std::string& folder);

    std::string file_;
    std::ostream& notes_;
};

}  // namespace vb
