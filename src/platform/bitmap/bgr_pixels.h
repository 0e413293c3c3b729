#pragma once

#include <cstdint>

#include "platform/color.h"

namespace vb {

// Three-byte pixels (blue, green, red, as 24-bit bitmap rows hold them) to and from colours, the
// two conversions every film frame makes for a megabyte of pixels: a picture read, a frame
// written. Where the processor has SSSE3 they go four pixels to one byte shuffle; elsewhere, and
// for the few pixels left at a row's end, a pixel at a time. Both read and write only the `count`
// pixels asked for.
void bgr_to_colors(const std::uint8_t* bgr, Color* colors, std::int32_t count);
void colors_to_bgr(const Color* colors, std::uint8_t* bgr, std::int32_t count);

// The same a pixel at a time, whatever the processor: what the faster form must match.
void bgr_to_colors_portable(const std::uint8_t* bgr, Color* colors, std::int32_t count);
void colors_to_bgr_portable(const Color* colors, std::uint8_t* bgr, std::int32_t count);

}  // namespace vb
