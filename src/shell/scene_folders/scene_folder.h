#pragma once

#include <string>
#include <vector>

namespace vb {

// A folder the program was asked to work in and could not enter, with the errno value the
// system gave.
struct FolderNotEntered {
    std::string folder;
    int error;
};

// Whether `path` names a folder (through symbolic links).
bool is_folder(const std::string& path);

// Makes `given` the program's current folder: a folder, or the folder of a file given instead.
// Returns the folder entered, absolute; throws FolderNotEntered and leaves the current folder as
// it was when it does not exist or cannot be entered.
std::string enter_scene_folder(const std::string& given);

// What is said of a FolderNotEntered: the terminal's line ("varbodine1: ...", no new line) and
// the message box's French text.
std::string folder_not_entered_line(const FolderNotEntered& failure);
std::string folder_not_entered_message(const FolderNotEntered& failure);

// The program's current folder, absolute; empty when the system cannot tell it (the folder was
// removed under the program).
std::string current_folder();

// Whether `folder` holds any of the scene's four pictures.
bool holds_scene_pictures(const std::string& folder);
// The scene's pictures and masks that `folder` holds, by name.
std::vector<std::string> scene_files_in(const std::string& folder);

// `folder` as titles show it: the home folder's part as "~".
std::string shown_folder(const std::string& folder);

// `text` as an FLTK label or menu line shows it: "&" and "@", which FLTK reads as an underline
// and a symbol, doubled.
std::string as_label(const std::string& text);

// A window's title with the folder in use: "varbodine1 – <what> – ~/scene", or "varbodine1 –
// ~/scene" for an empty `what`.
std::string title_with_folder(const std::string& what);

}  // namespace vb
