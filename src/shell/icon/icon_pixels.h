#pragma once

#include <array>
#include <cstdint>

namespace vb {

// The application's icon is 32 x 32 pixels.
constexpr int kIconSize = 32;

// The 16 colours of the classic palette that a 16-colour icon draws with, as 0xRRGGBB.
extern const std::array<std::uint32_t, 16> kIconPalette;

// Palette index of icon pixel (x, y), both in 0..31 from the top-left: a film strip, its holes,
// and a swaying figure on the frame.
int icon_color(int x, int y);

}  // namespace vb
