#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "scene_import/scene_request.h"

namespace vb::scene_import {

// One scene file, computed whole and ready to be written.
struct PlannedFile {
    std::string path;  // in the scene's folder
    std::vector<std::uint8_t> bytes;
    std::string summary;  // what the printout says of it: its size, or its marked cells
};

struct ScenePlan {
    std::vector<PlannedFile> files;  // in the order they are written
    std::vector<std::string> notes;  // masks left as they are, and why
};

// Reads and checks every picture the request names and computes every file it makes; writes
// nothing. Throws ImportError for the first picture that cannot be read, or when the folder is
// a file.
ScenePlan plan_scene(const SceneRequest& request);

// The whole import, all or nothing: every file is computed first; then, in the folder (made if
// needed) locked against other runs, files that exist already stop it (one error naming them)
// unless the request allows replacing them, and the files are written as write_scene_files()
// says: all of them or none. `out` gets one line for each file, then the notes. Throws
// ImportError.
void import_scene(const SceneRequest& request, std::ostream& out);

}  // namespace vb::scene_import
