/*
 * Tells a picture's format from its leading bytes alone and gives each format a printable name.
 * Signatures are tried in turn and the first match wins; empty input matches none and comes out as
 * unknown.
 */
#include "scene_import/picture_format.h"

#include <algorithm>
#include <string_view>

namespace vb::scene_import {

namespace {

// The size test runs first, so the comparison stays inside `bytes`. Without the cast, '\x89' would
// be -119 where char is signed and never equal the byte 137.
bool starts_with(std::span<const std::uint8_t> bytes, std::size_t offset, std::string_view magic) {
    return bytes.size() >= offset + magic.size() &&
           std::equal(magic.begin(), magic.end(), bytes.begin() + std::ptrdiff_t(offset),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

}  // namespace

PictureFormat sniff_picture_format(std::span<const std::uint8_t> bytes) {
    using namespace std::string_view_literals;
    if (starts_with(bytes, 0, "\x89PNG\r\n\x1a\n"sv)) return PictureFormat::kPng;
    if (starts_with(bytes, 0, "\xff\xd8\xff"sv)) return PictureFormat::kJpeg;
    // RIFF also holds other kinds of data, so bytes 8 to 11 must read WEBP; the four skipped
    // between them are a size that varies.
    if (starts_with(bytes, 0, "RIFF"sv) && starts_with(bytes, 8, "WEBP"sv))
        return PictureFormat::kWebp;
    // Classic TIFF (42) and BigTIFF (43), in either byte order.
    if (starts_with(bytes, 0, "II*\0"sv) || starts_with(bytes, 0, "MM\0*"sv) ||
        starts_with(bytes, 0, "II+\0"sv) || starts_with(bytes, 0, "MM\0+"sv))
        return PictureFormat::kTiff;
    if (starts_with(bytes, 0, "GIF87a"sv) || starts_with(bytes, 0, "GIF89a"sv))
        return PictureFormat::kGif;
    if (starts_with(bytes, 0, "BM"sv)) return PictureFormat::kBmp;
    return PictureFormat::kUnknown;
}

const char* format_name(PictureFormat format) {
    switch (format) {
        case PictureFormat::kPng:
            return "PNG";
        case PictureFormat::kJpeg:
            return "JPEG";
        case PictureFormat::kWebp:
            return "WebP";
        case PictureFormat::kTiff:
            return "TIFF";
        case PictureFormat::kGif:
            return "GIF";
        case PictureFormat::kBmp:
            return "BMP";
        case PictureFormat::kUnknown:
            // Leaves the switch for the return below, which also catches values outside the
            // enumeration.
            break;
    }
    return "unknown";
}

}  // namespace vb::scene_import
