#pragma once

// Pictures the tests make themselves, encoded in the formats the import reads through the image
// library, the way a camera or a paint program would have written them.
#include <cstdint>
#include <random>
#include <string>
#include <vector>
#include <vips/vips8>

#include "scene_import/rgba_picture.h"
#include "scene_import/vips_session.h"
#include "support/file_bytes.h"

namespace vb::scene_import::test_pictures {

using Bytes = std::vector<std::uint8_t>;

// Every channel random, alpha too when asked (otherwise 255): a picture in which any resampling,
// shift or colour conversion shows.
inline RgbaPicture noise(Size size, bool with_alpha, unsigned seed = 1) {
    RgbaPicture picture(size);
    std::mt19937 random(seed);
    for (std::uint8_t& byte : picture.bytes()) byte = std::uint8_t(random());
    if (!with_alpha)
        for (std::int32_t y = 0; y < size.height; ++y)
            for (std::int32_t x = 0; x < size.width; ++x) picture.pixel(x, y)[3] = 255;
    return picture;
}

// A picture of one colour with a rectangle of another.
inline RgbaPicture rectangle_on(Size size, Color ground, std::uint8_t ground_alpha, Rect figure,
                                Color color) {
    RgbaPicture picture(size);
    for (std::int32_t y = 0; y < size.height; ++y)
        for (std::int32_t x = 0; x < size.width; ++x)
            if (figure.contains(x, y))
                picture.set(x, y, color, 255);
            else
                picture.set(x, y, ground, ground_alpha);
    return picture;
}

// The picture in the image library with `bands` of its channels: 1 (its red as grey), 2 (grey and
// alpha), 3 (RGB) or 4 (RGBA).
inline vips::VImage to_image(const RgbaPicture& picture, int bands) {
    start_image_library();
    const auto& rgba = picture.bytes();
    vips::VImage image =
        vips::VImage::new_from_memory(const_cast<std::uint8_t*>(rgba.data()), rgba.size(),
                                      picture.width(), picture.height(), 4, VIPS_FORMAT_UCHAR)
            .copy_memory();
    if (bands == 1)
        return image.extract_band(0).copy(
            vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_B_W));
    if (bands == 2)
        return image.extract_band(0)
            .bandjoin(image.extract_band(3))
            .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_B_W));
    return image.extract_band(0, vips::VImage::option()->set("n", bands))
        .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

// The image encoded by suffix and options, as the library names them: ".png", ".png[palette]",
// ".jpg[Q=95]", ".webp[lossless]", ".tif", ".gif".
inline Bytes encode(const vips::VImage& image, const char* format) {
    void* buffer = nullptr;
    std::size_t size = 0;
    image.write_to_buffer(format, &buffer, &size);
    Bytes bytes(static_cast<std::uint8_t*>(buffer), static_cast<std::uint8_t*>(buffer) + size);
    g_free(buffer);
    return bytes;
}

// The picture encoded as encode() does, into the file `name`.
inline void write_picture(const std::string& name, const RgbaPicture& picture, int bands,
                          const char* format) {
    const Bytes bytes = encode(to_image(picture, bands), format);
    test_support::write_file_bytes(name, std::string(bytes.begin(), bytes.end()));
}

}  // namespace vb::scene_import::test_pictures
