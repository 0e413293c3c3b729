#pragma once

#include <array>
#include <cstdint>

#include "platform/geometry.h"

namespace vb {

constexpr std::int32_t kZoomFrameCount = 100;
// The first frame fills 1024 x 768 from the client area's top-left corner; every later one is
// centred on (512, 384), half of that size.
constexpr Rect kZoomStartRect{0, 0, 1024, 768};

// ZoomFactor of iteration i (1 to 100): 1.0 at the first, 5.0 at the last, 4/99 more each time.
double zoom_factor_of_iteration(std::int32_t i);

// The rectangle for a ZoomFactor: the start rectangle grown by round_half_even(d x 512) on the left
// and right and round_half_even(d x 384) above and below, d = ZoomFactor - 1.
Rect zoom_rect_for(double ZoomFactor);

// The rectangles of the 100 frames in drawing order. Each iteration draws into the rectangle the
// iteration before it computed and only then computes its own, so frames 1 and 2 share the start
// rectangle and no frame is ever drawn at factor 5.
std::array<Rect, kZoomFrameCount> zoom_frame_rects();

}  // namespace vb
