// icon_png SCALE FILE: writes the application's icon, each pixel grown to a SCALE x SCALE square,
// as an indexed PNG in its 16 colours. The build makes the installed icon sizes with it.
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "shell/icon/icon_pixels.h"

int main(int argc, char** argv) {
    const int scale = argc == 3 ? std::atoi(argv[1]) : 0;
    if (scale < 1 || scale > 64) {
        std::fprintf(stderr, "usage: %s SCALE FILE (SCALE from 1 to 64)\n", argv[0]);
        return 2;
    }
    const int size = vb::kIconSize * scale;

    // The colour map as libpng's simplified writer takes it: red, green, blue per entry.
    std::vector<png_byte> palette;
    for (const std::uint32_t c : vb::kIconPalette)
        palette.insert(palette.end(), {static_cast<png_byte>(c >> 16),
                                       static_cast<png_byte>(c >> 8), static_cast<png_byte>(c)});
    // Nearest neighbour: every pixel of the drawing becomes a square, so the edges stay sharp.
    std::vector<png_byte> indices(std::size_t(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            indices[std::size_t(y) * size + x] =
                static_cast<png_byte>(vb::icon_color(x / scale, y / scale));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = size;
    image.height = size;
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = vb::kIconPalette.size();
    if (!png_image_write_to_file(&image, argv[2], 0, indices.data(), size, palette.data())) {
        std::fprintf(stderr, "%s: %s\n", argv[2], image.message);
        return 1;
    }
    return 0;
}
