#pragma once

#include "platform/geometry.h"
#include "platform/picture.h"

namespace vb {

// The screen around the main window: where the window stands, what the screen shows, and where
// the mouse is.
class Screen {
  public:
    virtual ~Screen() = default;

    // The main window's outer rectangle in screen coordinates, frame and caption included.
    virtual Rect window_bounds() = 0;
    // What the screen shows in `area` at this moment, other windows lying over it included.
    // Parts off the screen read black. Throws AppError(kCanvasCannotDrawMessage) when the screen
    // cannot be read.
    virtual Picture read_screen(const Rect& area) = 0;
    // The mouse position in screen coordinates.
    virtual Point pointer_position() = 0;
};

}  // namespace vb
