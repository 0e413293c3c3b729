#pragma once

#include <functional>
#include <vector>

#include "platform/memory_canvas.h"

namespace vb::zoom_test {

// Each pixel its own colour (for pictures up to 4096 x 4096), so a frame shows exactly which
// source pixel every target pixel took.
inline Picture coded_picture(std::int32_t width, std::int32_t height) {
    Picture p(width, height);
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
            p.set_pixel(x, y, rgb(x & 0xFF, y & 0xFF, ((x >> 8) << 4) | (y >> 8)));
    return p;
}

// What `before` becomes when `picture` is stretched into `dest`, worked out pixel by pixel:
// target (x, y) takes source ((x - Left) W / width, (y - Top) H / height); pixels outside `dest`
// or under a control keep their colour.
inline Picture expected_stretch(const Picture& before, const std::vector<Rect>& controls,
                                const Picture& picture, const Rect& dest) {
    Picture out = before;
    for (std::int32_t y = 0; y < out.height(); ++y)
        for (std::int32_t x = 0; x < out.width(); ++x) {
            if (!dest.contains(x, y)) continue;
            bool covered = false;
            for (const Rect& c : controls) covered = covered || c.contains(x, y);
            if (covered) continue;
            const std::int64_t sx = std::int64_t(x - dest.left) * picture.width() / dest.width();
            const std::int64_t sy = std::int64_t(y - dest.top) * picture.height() / dest.height();
            out.set_pixel(x, y, picture.pixel(std::int32_t(sx), std::int32_t(sy)));
        }
    return out;
}

// A memory canvas that reports every transfer to the surface as it happens, with the surface as
// it stands after it.
class RecordingCanvas : public MemoryCanvas {
  public:
    using MemoryCanvas::MemoryCanvas;

    std::function<void(const Picture& surface)> on_transfer;
    int transfers = 0;

  protected:
    void write_pixels(const Picture& image, Point at) override {
        MemoryCanvas::write_pixels(image, at);
        ++transfers;
        if (on_transfer) on_transfer(surface());
    }
};

}  // namespace vb::zoom_test
