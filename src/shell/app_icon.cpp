/*
 * Unpacks the palette icon into RGB bytes on first use and hands out one shared FLTK image over
 * them.
 */
#include "shell/app_icon.h"

#include <FL/Fl_RGB_Image.H>

#include <array>
#include <cstddef>

#include "shell/icon/icon_pixels.h"

namespace vb {

namespace {

std::array<unsigned char, kIconSize * kIconSize * 3> icon_pixels() {
    std::array<unsigned char, kIconSize * kIconSize * 3> rgb{};
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) {
            const std::uint32_t c = kIconPalette[icon_color(x, y)];
            unsigned char* p = &rgb[std::size_t(y * kIconSize + x) * 3];
            // Red comes from the high bits: 0xC08040 gives 192, 128, 64.
            p[0] = static_cast<unsigned char>(c >> 16);
            p[1] = static_cast<unsigned char>(c >> 8);
            p[2] = static_cast<unsigned char>(c);
        }
    return rgb;
}

}  // namespace

const Fl_RGB_Image& application_icon() {
    // Static because Fl_RGB_Image keeps a pointer to these bytes without copying them.
    static const auto pixels = icon_pixels();
    static const Fl_RGB_Image image(pixels.data(), kIconSize, kIconSize, 3);
    return image;
}

}  // namespace vb
