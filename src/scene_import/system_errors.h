#pragma once

#include <string>

namespace vb::scene_import {

// The system's text for an errno value ("No such file or directory").
std::string system_error_text(int error);

}  // namespace vb::scene_import
