#pragma once

#include "platform/bitmap/bitmap_colors.h"
#include "platform/bitmap/bitmap_headers.h"
#include "platform/bitmap/byte_cursor.h"
#include "platform/picture.h"

namespace vb {

// Decodes RLE8 or RLE4 data; the cursor stands at the pixel data. Pixels that no code paints
// (jumped over, or after an early end) are black. Decoding stops at the end-of-picture code or at
// the end of the last row. Throws MalformedBitmap for a code that would paint or move outside the
// picture, kStreamReadMessage when the input ends before decoding stops.
Picture decode_rle_rows(ByteCursor& cursor, const BitmapHeader& header, const ColorTable& table);

}  // namespace vb
