#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/picture.h"

namespace vb {

// Decodes a whole Windows bitmap file held in memory. An empty input is an empty 0 x 0 picture.
// Throws AppError with kBadBitmapMessage or kStreamReadMessage.
Picture decode_bitmap(std::span<const std::uint8_t> bytes);

// Encodes an uncompressed 24-bit bottom-up bitmap with a 40-byte info header, rows padded to
// 4 bytes.
std::vector<std::uint8_t> encode_bitmap(const Picture& picture);

}  // namespace vb
