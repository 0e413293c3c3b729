#pragma once

#include <cstdint>
#include <functional>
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

// Where an import has got to, for a window's progress bar: the step that starts now and how many
// of the run's steps are over. A run goes through steps_of(request) of them, then tells kDone.
struct ImportProgress {
    enum class Step {
        kReading,  // `file`, a picture the request names, is read and fitted
        kMasking,  // the mask is made from `file`
        kWriting,  // the files go into the folder `file`
        kDone,     // all of them are written
    };
    Step step = Step::kReading;
    std::string file;
    int done = 0;
    int total = 0;
};

// Called on the thread that runs the import, before each step and once at the end.
using ImportProgressFn = std::function<void(const ImportProgress&)>;

// The steps an import of `request` goes through: a read for each picture, a mask for each figure
// unless the masks stay as they are, and the writing.
int steps_of(const SceneRequest& request);

// Reads and checks every picture the request names and computes every file it makes; writes
// nothing. Throws ImportError for the first picture that cannot be read, or when the folder is
// a file.
ScenePlan plan_scene(const SceneRequest& request, const ImportProgressFn& progress = {});

// The whole import, all or nothing: every file is computed first; then, in the folder (made if
// needed) locked against other runs, files that exist already stop it (one error naming them)
// unless the request allows replacing them, and the files are written as write_scene_files()
// says: all of them or none. `out` gets one line for each file, then the notes. Throws
// ImportError.
void import_scene(const SceneRequest& request, std::ostream& out,
                  const ImportProgressFn& progress = {});

}  // namespace vb::scene_import
