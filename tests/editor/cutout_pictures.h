#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>

#include "masks/mask_grid.h"
#include "platform/color.h"
#include "platform/picture.h"

// Pictures of a textured figure on a textured ground, for the automatic cut-out's tests.
namespace vb::editor_test {

using Inside = std::function<bool(std::int32_t, std::int32_t)>;

// A texture: each pixel a random shade around `base`, in speckles of a few pixels, as grass or
// cloth look up close.
inline Color textured(Color base, std::mt19937& random, int spread) {
    std::uniform_int_distribution<int> shift(-spread, spread);
    const auto channel = [&](unsigned v) {
        return unsigned(std::clamp(int(v) + shift(random), 0, 255));
    };
    return rgb(channel(red_of(base)), channel(green_of(base)), channel(blue_of(base)));
}

// A figure of reddish cloth on a greenish ground, both of two tones in stripes so that neither is
// one flat colour.
inline Picture picture_with(const Inside& figure, std::int32_t width = 736,
                            std::int32_t height = 533) {
    std::mt19937 random(7);
    Picture p(width, height);
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) {
            const bool stripe = (x / 9 + y / 13) % 2 == 0;
            const Color base = figure(x, y) ? (stripe ? rgb(180, 70, 60) : rgb(150, 90, 110))
                                            : (stripe ? rgb(80, 140, 70) : rgb(110, 120, 60));
            p.set_pixel(x, y, textured(base, random, 30));
        }
    return p;
}

inline Inside ellipse(double cx, double cy, double rx, double ry) {
    return [=](std::int32_t x, std::int32_t y) {
        const double u = (x - cx) / rx, v = (y - cy) / ry;
        return u * u + v * v <= 1;
    };
}

inline double overlap(const MaskGrid& found, const Inside& figure, const Picture& picture) {
    std::int64_t both = 0, either = 0;
    for (std::int32_t x = 1; x <= MaskGrid::kWidth; ++x)
        for (std::int32_t y = 1; y <= MaskGrid::kHeight; ++y) {
            const bool truth =
                picture.contains(x, y) && figure(x, y);  // cell (x, y) is pixel (x, y)
            both += truth && found.marked(x, y);
            either += truth || found.marked(x, y);
        }
    return double(both) / double(either);
}

}  // namespace vb::editor_test
