#pragma once

namespace vb::scene_import {

// Starts the image library once per process, with its warnings silenced (the program reports
// failures itself, in one line) and its operation cache off (every picture is read once).
// Throws ImportError when the library cannot start.
void start_image_library();

}  // namespace vb::scene_import
