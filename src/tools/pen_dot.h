#pragma once

#include <cstdint>
#include <limits>

#include "platform/canvas.h"

namespace vb {

// The one-pixel mark of the tools: a pen line from (x, y) to (x + 1, y + 1) paints exactly window
// pixel (x, y) in the pen colour. A position at the very end of the integer range lies off any
// window; it is left out rather than let x + 1 overflow into a line across the whole range.
inline void draw_pen_dot(Canvas& canvas, std::int32_t x, std::int32_t y) {
    constexpr std::int32_t kLast = std::numeric_limits<std::int32_t>::max();
    if (x == kLast || y == kLast) return;
    canvas.move_to(x, y);
    canvas.line_to(x + 1, y + 1);
}

}  // namespace vb
