#pragma once

#include <optional>
#include <string>

namespace vb {

// A picture to read, in a file chooser titled `title` opened on `start_folder`: the desktop's
// dialog where there is one, FLTK's own otherwise (see prepare_file_choosers()). It shows the
// formats the scene maker reads, or any file. Returns the file chosen, nothing when the user
// cancelled. Throws AppError when no chooser can be shown.
std::optional<std::string> choose_picture_file(const std::string& title,
                                               const std::string& start_folder);

}  // namespace vb
