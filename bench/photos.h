#pragma once

#include <string>
#include <vips/vips8>

#include "scene_import/vips_session.h"

namespace vb {

// A photo-like 4000 x 3000 JPEG: soft shapes of colour under fine grain, so that it compresses
// like a phone's photo (about 4 MB at quality 90). `orientation` 6 is a photo taken with the
// phone turned.
inline void write_photo(const std::string& name, int seed, int orientation) {
    using vips::VImage;
    scene_import::start_image_library();
    const auto layer = [seed](int band) {
        return VImage::perlin(
            4000, 3000, VImage::option()->set("cell_size", 400)->set("seed", seed * 3 + band));
    };
    VImage photo = layer(0).bandjoin(layer(1)).bandjoin(layer(2)).linear(200, 128);
    photo = (photo + VImage::gaussnoise(4000, 3000, VImage::option()->set("sigma", 6.0)))
                .cast(VIPS_FORMAT_UCHAR)
                .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
    photo.set("orientation", orientation);
    photo.jpegsave(name.c_str(), VImage::option()->set("Q", 90));
}

}  // namespace vb
