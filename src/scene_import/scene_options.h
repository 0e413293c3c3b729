#pragma once

#include <string>
#include <vector>

#include "scene_import/scene_request.h"

namespace vb::scene_import {

struct ParsedOptions {
    enum class Action { kImport, kHelp, kVersion, kUsageError };
    Action action = Action::kUsageError;
    SceneRequest request;  // for kImport
    std::string error;     // for kUsageError: what is wrong, in one line
};

// Reads the command line after the program's name:
//   FOLDER [--first PICTURE] [--second PICTURE] [--back PICTURE] [--background PICTURE]
//          [--mask-from alpha|auto|key:RRGGBB[:TOLERANCE]|none] [--force]
// An option's value may also follow an "=". "--" ends the options. --help and --version win
// over everything else.
ParsedOptions parse_scene_options(const std::vector<std::string>& args);

// The usage and a short help, as --help prints it.
std::string usage_text();

}  // namespace vb::scene_import
