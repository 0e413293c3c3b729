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

}  // namespace vb
