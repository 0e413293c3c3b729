#pragma once

#include <optional>
#include <string>

namespace vb {

// The desktop's own file dialog where there is one (GTK's), FLTK's otherwise; with the variable
// VB_FLTK_CHOOSER set to 1, FLTK's always, which is what the tests drive. Each returns the path
// chosen, nothing when the user cancels. `start` is where the dialog opens.

// A picture to read: the formats the scene maker reads, or any file.
std::optional<std::string> choose_picture_file(const std::string& title, const std::string& start);

// A folder, which need not exist yet.
std::optional<std::string> choose_folder(const std::string& title, const std::string& start);

}  // namespace vb
