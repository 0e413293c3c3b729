#pragma once

#include "platform/bitmap/bitmap_colors.h"
#include "platform/bitmap/bitmap_headers.h"
#include "platform/bitmap/byte_cursor.h"
#include "platform/bitmap/code_stream.h"
#include "platform/picture.h"

namespace vb {

// Decodes RLE8 or RLE4 data; the cursor stands at the pixel data. Pixels that no code paints
// (jumped over, or after an early end) are black. Decoding stops at the end-of-picture code or at
// the end of the last row. Throws MalformedBitmap for a code that would paint or move outside the
// picture, kStreamReadMessage when the input ends before decoding stops.
Picture decode_rle_rows(ByteCursor& cursor, const BitmapHeader& header, const ColorTable& table);

// The same for the top-left `width` x `height` pixels only (no more than the picture has), from
// codes read as they come: every code is read and checked as for the whole picture (the top rows
// come last), but only the part is held and painted.
Picture decode_rle_part(CodeStream& codes, const BitmapHeader& header, const ColorTable& table,
                        std::int32_t width, std::int32_t height);

}  // namespace vb
