#pragma once

#include "platform/bitmap/bitmap_colors.h"
#include "platform/bitmap/bitmap_headers.h"
#include "platform/bitmap/byte_cursor.h"
#include "platform/picture.h"

namespace vb {

// Decodes uncompressed or bit-field rows; the cursor stands at the pixel data. Throws
// kStreamReadMessage, before allocating anything, when the input ends before the last row (its
// padding included).
Picture decode_plain_rows(ByteCursor& cursor, const BitmapHeader& header, const ColorTable& table,
                          const ChannelMasks& masks);

// Decodes the top-left `width` x `height` pixels (no more than the picture has) of an
// uncompressed or bit-field picture from the rows that hold them: `rows` holds them in the order
// they are stored, `pitch` bytes apart, each from its first byte and as far as those pixels go.
Picture decode_plain_part(const std::uint8_t* rows, std::size_t pitch, const BitmapHeader& header,
                          const ColorTable& table, const ChannelMasks& masks, std::int32_t width,
                          std::int32_t height);

// Decodes `count` of those rows into `part`, a picture of the part's size: `rows` holds them as
// decode_plain_part's `rows` does, from the part's stored row `first` on.
void decode_plain_band(const std::uint8_t* rows, std::size_t pitch, const BitmapHeader& header,
                       const ColorTable& table, const ChannelMasks& masks, Picture& part,
                       std::int32_t first, std::int32_t count);

}  // namespace vb
