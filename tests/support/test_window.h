#pragma once

#include <cstdint>

#include "platform/color.h"
#include "platform/memory_canvas.h"
#include "shell/button_places.h"

namespace vb::test_support {

// The colour a test window's client area starts with: the face of the form.
inline constexpr Color kFace = rgb(212, 208, 200);

// The main window's client area at its stored size: 696 x 480.
inline constexpr std::int32_t kClientWidth = 696;
inline constexpr std::int32_t kClientHeight = 480;

// Makes the controls of the main window controls of `canvas`, which drawing never covers: the
// three buttons along the bottom at the stored scroll position and the 16-pixel scroll bar along
// the right edge.
inline void add_window_controls(MemoryCanvas& canvas) {
    for (const ButtonPlace& b : kMainButtons)
        canvas.add_control(Rect{b.x, b.y, b.x + b.width, b.y + b.height});
    const Picture& surface = canvas.surface();
    canvas.add_control(Rect{surface.width() - 16, 0, surface.width(), surface.height()});
}

}  // namespace vb::test_support
