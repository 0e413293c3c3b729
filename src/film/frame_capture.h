#pragma once

#include <cstdint>

#include "film/frame_files.h"
#include "platform/canvas.h"
#include "platform/palette.h"
#include "platform/picture.h"
#include "platform/screen.h"

namespace vb {

// The capture objects of one frame, alive from the frame's first step to its capture: the screen
// the window is read back from (screen coordinates) and the bitmap of the window's outer size
// that receives it, with the palette it owns.
struct FrameCapture {
    Screen* ScreenCanvas = nullptr;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    Picture FrameBitmap;
    Palette frame_bitmap_palette;
};

// The first step of every frame, before the frame draws anything. `canvas` is the main window's
// canvas, whose display the palette is taken from.
FrameCapture BeginFrameCapture(const Canvas& canvas, Screen& screen);

// Reads the window's outer rectangle back from the screen as it shows at this moment and saves it
// as frame_file_name(frame) in the current folder; then releases the frame's capture objects.
// Throws AppError when the screen cannot be read or the file cannot be written.
void CaptureFrame(FrameCapture& capture, FrameIndex frame);

}  // namespace vb
