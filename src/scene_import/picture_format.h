#pragma once

#include <cstdint>
#include <span>

namespace vb::scene_import {

enum class PictureFormat { kUnknown, kPng, kJpeg, kWebp, kTiff, kGif, kBmp };

// The format a file's first bytes announce. Only these formats are ever handed to a decoder, so
// no other of the image library's many loaders reads what a user passes in.
PictureFormat sniff_picture_format(std::span<const std::uint8_t> bytes);

const char* format_name(PictureFormat format);

}  // namespace vb::scene_import
