#pragma once

#include <cstdint>

namespace vb {

// 0x00RRGGBB, the layout of a 24-bit true-colour X visual.
using Color = std::uint32_t;

constexpr Color rgb(unsigned r, unsigned g, unsigned b) {
    return (Color(r & 0xFF) << 16) | (Color(g & 0xFF) << 8) | Color(b & 0xFF);
}
constexpr unsigned red_of(Color c) { return (c >> 16) & 0xFF; }
constexpr unsigned green_of(Color c) { return (c >> 8) & 0xFF; }
constexpr unsigned blue_of(Color c) { return c & 0xFF; }

constexpr Color clBlack = rgb(0, 0, 0);
constexpr Color clWhite = rgb(255, 255, 255);
constexpr Color clRed = rgb(255, 0, 0);
constexpr Color clGreen = rgb(0, 128, 0);  // half-intensity green, not lime
constexpr Color clBlue = rgb(0, 0, 255);

}  // namespace vb
