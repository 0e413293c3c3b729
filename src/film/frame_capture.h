#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "film/frame_files.h"
#include "platform/picture.h"
#include "platform/screen.h"

namespace vb {

// The capture objects of one frame, alive from the frame's first step to its capture: the screen
// the window is read back from (screen coordinates) and the bitmap of the window's outer size
// that receives it.
struct FrameCapture {
    Screen* ScreenCanvas = nullptr;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    Picture FrameBitmap;
};

// The first step of every frame, before the frame draws anything.
FrameCapture BeginFrameCapture(Screen& screen);

// Where a captured frame goes to be saved under its file name; the film saves it on its second
// thread (FramePipeline).
using FrameSaver = std::function<void(const std::string& file_name, Picture shot)>;

// Reads the window's outer rectangle back from the screen as it shows at this moment and saves it
// as frame_file_name(frame) in the current folder, at once or through `save` when one is given;
// then releases the frame's capture objects. Throws AppError when the screen cannot be read or
// the file cannot be written.
void CaptureFrame(FrameCapture& capture, FrameIndex frame, const FrameSaver& save = {});

}  // namespace vb
