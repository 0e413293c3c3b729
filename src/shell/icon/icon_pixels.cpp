/*
 * Computes the icon pixel by pixel, with no stored bitmap: icon_color tests its shapes in turn,
 * and the first that matches gives an index into kIconPalette.
 */
#include "shell/icon/icon_pixels.h"

namespace vb {

const std::array<std::uint32_t, 16> kIconPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

namespace {
enum : int { kBlack = 0, kNavy = 4, kSilver = 7, kYellow = 11, kWhite = 15, kRed = 9 };
}  // namespace

int icon_color(int x, int y) {
    const bool border = y < 5 || y >= kIconSize - 5;
    if (border) {
        const bool hole = (y == 2 || y == kIconSize - 3) && x % 4 == 1;
        return hole ? kWhite : kBlack;
    }
    const int dx = x - 16, dy = y - 11;
    if (dx * dx + dy * dy <= 9) return kYellow;  // head
    // Six columns wide, shifted right one pixel every four rows: columns 13..18 at y = 14, 15..20
    // at y = 22. The head, tested first, keeps (16, 14).
    if (y >= 14 && y <= 22 && x >= 13 + (y - 14) / 4 && x <= 18 + (y - 14) / 4)
        return kRed;  // body, leaning
    if (y > 22 && y <= 26 && (x == 16 - (y - 22) / 2 || x == 19 + (y - 22) / 2))
        return kYellow;  // legs
    return (x + y) % 11 == 0 ? kSilver : kNavy;
}

}  // namespace vb
