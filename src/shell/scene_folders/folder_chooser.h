#pragma once

#include <optional>
#include <string>

class Fl_Native_File_Chooser;

namespace vb {

// The environment variable that makes the file choosers FLTK's own, even where the desktop's
// could be used: the end-to-end tests drive that one by its keys.
inline constexpr const char* kFltkChooserVariable = "VB_FLTK_FILE_CHOOSER";

// Once at start, before any chooser: FLTK's own chooser speaks French, and is the one used when
// kFltkChooserVariable is set (to anything).
void prepare_file_choosers();

// Shows `chooser`, set up by the caller: the path chosen, nothing when the user cancelled. Throws
// AppError when it cannot be shown, naming what it chooses (`what`: "dossiers", "fichiers").
std::optional<std::string> show_chooser(Fl_Native_File_Chooser& chooser, const char* what);

// Whether the folder chosen may be one the user names anew.
enum class FolderChoice { kExisting, kExistingOrNew };

// A folder chooser titled `title`, opened on `start_folder`: the desktop's dialog where there is
// one, FLTK's own otherwise. Returns the folder chosen, nothing when the user cancelled. Throws
// AppError when no chooser can be shown.
std::optional<std::string> choose_folder(const std::string& title, const std::string& start_folder,
                                         FolderChoice choice = FolderChoice::kExisting);

}  // namespace vb
