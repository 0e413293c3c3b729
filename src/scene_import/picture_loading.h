#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/geometry.h"
#include "scene_import/fitting.h"
#include "scene_import/picture_format.h"
#include "scene_import/rgba_picture.h"

namespace vb::scene_import {

enum class Fit {
    // Fitted whole into 736 x 533, proportions kept, centred on a transparent border; a picture
    // of exactly that size comes through pixel for pixel.
    kFigure,
    // Its own size, shrunk to fit inside 2048 x 1536 when larger.
    kBackground,
};

struct LoadedPicture {
    // Upright (its orientation tag applied), 8-bit sRGB with alpha; a picture without
    // transparency is fully opaque.
    RgbaPicture picture;
    PictureFormat format = PictureFormat::kUnknown;
    Size source;  // the picture's own size, upright
    Rect placed;  // where the fitted picture lies in `picture`; outside it, alpha is 0
};

// Reads a PNG, JPEG, WebP, TIFF, GIF (its first frame) or BMP file and fits it. JPEGs are
// shrunk while they are decoded, and the rest of a shrink uses a Lanczos kernel on colours
// weighted by their alpha. 16-bit, grey, palette and CMYK pictures become 8-bit sRGB; the colours
// of an RGB picture are taken as they are, whatever profile it carries. Throws ImportError
// naming `file_name`: it cannot be read, is no picture of these formats, or is damaged or cut
// short.
LoadedPicture load_picture(const std::string& file_name, Fit fit);

// The same on a file's bytes already read.
LoadedPicture load_picture_bytes(std::span<const std::uint8_t> bytes, const std::string& file_name,
                                 Fit fit);

}  // namespace vb::scene_import
