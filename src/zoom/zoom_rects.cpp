#include "zoom/zoom_rects.h"

#include "platform/rounding.h"

namespace vb {

double zoom_factor_of_iteration(std::int32_t i) {
    // (i - 1) / 99 is a floating division; an integer one would stay at 1.0 until the last frame.
    return 1.0 + (5.0 - 1.0) * (static_cast<double>(i - 1) / 99.0);
}

Rect zoom_rect_for(double ZoomFactor) {
    const double d = ZoomFactor - 1.0;
    return Rect{-round_half_even(d * 512.0), -round_half_even(d * 384.0),
                1024 + round_half_even(d * 512.0), 768 + round_half_even(d * 384.0)};
}

std::array<Rect, kZoomFrameCount> zoom_frame_rects() {
    std::array<Rect, kZoomFrameCount> rects;
    Rect ZoomRect = kZoomStartRect;
    for (std::int32_t i = 1; i <= kZoomFrameCount; ++i) {
        const double ZoomFactor = zoom_factor_of_iteration(i);
        rects[static_cast<std::size_t>(i - 1)] = ZoomRect;
        ZoomRect = zoom_rect_for(ZoomFactor);
    }
    return rects;
}

}  // namespace vb
