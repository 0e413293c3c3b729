/*
 * Copies pixels between pictures and a surface in memory, clipped to the surface's bounds. Reading
 * takes the surface as it stands, while writing leaves out the columns that control rectangles
 * cover on each row, so the pixels under a control keep their old values.
 */
#include "platform/memory_canvas.h"

#include <algorithm>
#include <utility>

namespace vb {

MemoryCanvas::MemoryCanvas(std::int32_t width, std::int32_t height, Color background)
    : surface_(width, height, background) {}

Picture MemoryCanvas::read_pixels(const Rect& area) {
    const Rect a = area.intersect(client_rect());
    // Left unset only when the copy below fills every pixel; an area reaching outside the surface
    // starts black, and the part outside stays so.
    Picture image = a == area ? Picture::unset(area.width(), area.height())
                              : Picture(area.width(), area.height());
    for (std::int32_t y = a.top; y < a.bottom; ++y)
        std::copy(surface_.row(y) + a.left, surface_.row(y) + a.right,
                  image.row(y - area.top) + (a.left - area.left));
    return image;
}

void MemoryCanvas::write_pixels(const Picture& image, Point at) {
    const Rect area =
        Rect{at.x, at.y, at.x + image.width(), at.y + image.height()}.intersect(client_rect());
    // Each row is copied in runs between the controls that cross it, not pixel by pixel: a
    // whole-window transfer is hundreds of thousands of pixels.
    std::vector<std::pair<std::int32_t, std::int32_t>> gaps;
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
        gaps.clear();
        for (const Rect& c : controls_)
            if (y >= c.top && y < c.bottom && c.left < c.right) gaps.emplace_back(c.left, c.right);
        // Ordered by left edge, so one sweep to the right is enough even where controls overlap.
        std::sort(gaps.begin(), gaps.end());
        const Color* src = image.row(y - at.y);
        Color* dst = surface_.row(y);
        const auto copy = [&](std::int32_t from, std::int32_t to) {
            std::copy(src + (from - at.x), src + (to - at.x), dst + from);
        };
        std::int32_t x = area.left;
        for (const auto& [gap_left, gap_right] : gaps) {
            if (gap_left > x) copy(x, std::min(gap_left, area.right));
            // x is the next column not yet dealt with, and max keeps it from moving back: after
            // gaps 2 to 10 and 4 to 6 it stays at 10.
            x = std::max(x, gap_right);
            if (x >= area.right) break;
        }
        if (x < area.right) copy(x, area.right);
    }
}

}  // namespace vb
