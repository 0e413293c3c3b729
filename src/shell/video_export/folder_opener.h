#pragma once

#include <string>

namespace vb {

// Shows `folder` in the desktop's file manager through xdg-open, started with its own argument
// vector (no shell reads the name) in a session of its own, detached from the program, which waits
// only until it has started. Throws AppError when it cannot be started.
void show_folder_in_file_manager(const std::string& folder);

}  // namespace vb
