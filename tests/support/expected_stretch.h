#pragma once

#include <cstdint>
#include <vector>

#include "platform/geometry.h"
#include "platform/picture.h"

namespace vb::test_support {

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

}  // namespace vb::test_support
