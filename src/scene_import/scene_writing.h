#pragma once

#include <string>
#include <vector>

#include "scene_import/scene_plan.h"

namespace vb::scene_import {

// The lock file a run holds in the scene's folder while it writes there; it goes when the run
// ends.
inline constexpr const char* kSceneLockFile = ".varbodine1-scene.lock";

// Leftovers older than this of the temporary files every save of the programs makes beside its
// target (".corvinel.txt.XXXXXX") belong to a save that was stopped: a save in progress takes far
// less.
inline constexpr int kStaleTemporaryMinutes = 10;

// Writes the plan's files into `folder` (made already), all or nothing, with the folder locked
// against other runs: once the lock is held, what a killed run left behind goes; then, unless
// `force`, files that exist already stop it; every new file is written and synced beside its
// target; then they are put in place together and the folder is synced. On any failure the new
// files are removed and every old one is left as it was. Throws ImportError.
void write_scene_files(const std::string& folder, const std::vector<PlannedFile>& files,
                       bool force);

}  // namespace vb::scene_import
