#pragma once

#include <cstdint>

#include "platform/color.h"
#include "platform/picture.h"

namespace vb::test_support {

// Pictures whose every pixel carries its own position, and a tag that tells pictures apart, so a
// pixel on the window tells exactly which picture pixel it copies: red holds the low 8 bits of x,
// green the low 8 bits of y, blue the tag (0 to 3) in its top two bits and bits 8 to 10 of x and
// of y below. Positions run up to 2047 and repeat beyond.
constexpr Color coded_color(std::int32_t x, std::int32_t y, unsigned tag = 0) {
    const auto ux = static_cast<unsigned>(x), uy = static_cast<unsigned>(y);
    return rgb(ux & 0xFF, uy & 0xFF, (tag & 3) << 6 | (ux >> 8 & 7) << 3 | (uy >> 8 & 7));
}

struct DecodedColor {
    unsigned tag;
    std::int32_t x;
    std::int32_t y;
};

constexpr DecodedColor decode_color(Color c) {
    const unsigned b = blue_of(c);
    return DecodedColor{b >> 6, static_cast<std::int32_t>(red_of(c) | (b >> 3 & 7) << 8),
                        static_cast<std::int32_t>(green_of(c) | (b & 7) << 8)};
}

inline Picture coded_picture(std::int32_t width, std::int32_t height, unsigned tag = 0) {
    Picture p = Picture::unset(width, height);
    for (std::int32_t y = 0; y < height; ++y) {
        Color* row = p.row(y);
        for (std::int32_t x = 0; x < width; ++x) row[x] = coded_color(x, y, tag);
    }
    return p;
}

}  // namespace vb::test_support
