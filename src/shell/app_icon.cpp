#include "shell/app_icon.h"

#include <FL/Fl_RGB_Image.H>

#include <array>
#include <cstdint>

namespace vb {

namespace {

constexpr int kSize = 32;

// The 16 colours of the classic palette that a 16-colour icon draws with.
constexpr std::uint32_t kPalette[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};
enum : int { kBlack = 0, kNavy = 4, kSilver = 7, kYellow = 11, kWhite = 15, kRed = 9 };

// Palette index of pixel (x, y): a film strip, its holes, and a swaying figure on the frame.
int icon_colour(int x, int y) {
    const bool border = y < 5 || y >= kSize - 5;
    if (border) {
        const bool hole = (y == 2 || y == kSize - 3) && x % 4 == 1;
        return hole ? kWhite : kBlack;
    }
    const int dx = x - 16, dy = y - 11;
    if (dx * dx + dy * dy <= 9) return kYellow;  // head
    if (y >= 14 && y <= 22 && x >= 13 + (y - 14) / 4 && x <= 18 + (y - 14) / 4)
        return kRed;  // body, leaning
    if (y > 22 && y <= 26 && (x == 16 - (y - 22) / 2 || x == 19 + (y - 22) / 2))
        return kYellow;  // legs
    return (x + y) % 11 == 0 ? kSilver : kNavy;
}

std::array<unsigned char, kSize * kSize * 3> icon_pixels() {
    std::array<unsigned char, kSize * kSize * 3> rgb{};
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const std::uint32_t c = kPalette[icon_colour(x, y)];
            unsigned char* p = &rgb[std::size_t(y * kSize + x) * 3];
            p[0] = static_cast<unsigned char>(c >> 16);
            p[1] = static_cast<unsigned char>(c >> 8);
            p[2] = static_cast<unsigned char>(c);
        }
    return rgb;
}

}  // namespace

const Fl_RGB_Image& application_icon() {
    static const auto pixels = icon_pixels();
    static const Fl_RGB_Image image(pixels.data(), kSize, kSize, 3);
    return image;
}

}  // namespace vb
