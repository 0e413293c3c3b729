#include "platform/memory_canvas.h"

#include <algorithm>

namespace vb {

MemoryCanvas::MemoryCanvas(std::int32_t width, std::int32_t height, Color background)
    : surface_(width, height, background) {}

Picture MemoryCanvas::read_pixels(const Rect& area) {
    const Rect a = area.intersect(client_rect());
    Picture image(area.width(), area.height());
    for (std::int32_t y = a.top; y < a.bottom; ++y)
        std::copy(surface_.row(y) + a.left, surface_.row(y) + a.right,
                  image.row(y - area.top) + (a.left - area.left));
    return image;
}

void MemoryCanvas::write_pixels(const Picture& image, Point at) {
    const Rect area =
        Rect{at.x, at.y, at.x + image.width(), at.y + image.height()}.intersect(client_rect());
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
        const Color* src = image.row(y - at.y);
        Color* dst = surface_.row(y);
        for (std::int32_t x = area.left; x < area.right; ++x) {
            const bool over_control = std::any_of(controls_.begin(), controls_.end(),
                                                  [&](const Rect& c) { return c.contains(x, y); });
            if (!over_control) dst[x] = src[x - at.x];
        }
    }
}

}  // namespace vb
