#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/bitmap/malformed_bitmap.h"
#include "platform/picture.h"

namespace vb {

// Decodes a whole Windows bitmap file held in memory: OS/2 1.x and 2.x headers and the Windows
// ones of 40 to 124 bytes; 1, 2, 4, 8, 16, 24 and 32 bits per pixel; uncompressed, RLE8, RLE4
// and bit fields; rows bottom-up or top-down. Palette indices beyond the palette are black. An
// empty input is an empty 0 x 0 picture. Throws AppError: kStreamReadMessage when the input ends
// inside the 14-byte file header or before the headers, palette or pixels it declares, and a
// MalformedBitmap (kBadBitmapMessage, with the reason) for anything else malformed.
Picture decode_bitmap(std::span<const std::uint8_t> bytes);

// Encodes an uncompressed 24-bit bottom-up bitmap with a 40-byte info header, rows padded to
// 4 bytes.
std::vector<std::uint8_t> encode_bitmap(const Picture& picture);

}  // namespace vb
