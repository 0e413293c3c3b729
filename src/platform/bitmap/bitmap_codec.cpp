#include "platform/bitmap/bitmap_codec.h"

#include "platform/bitmap/bitmap_colors.h"
#include "platform/bitmap/bitmap_headers.h"
#include "platform/bitmap/bitmap_rle.h"
#include "platform/bitmap/bitmap_rows.h"
#include "platform/bitmap/byte_cursor.h"

namespace vb {

Picture decode_bitmap(std::span<const std::uint8_t> bytes) {
    // An empty file is an empty picture rather than an error: a zero-byte file where a picture
    // belongs makes a command draw nothing instead of failing.
    if (bytes.empty()) return Picture();
    ByteCursor cursor(bytes);
    const BitmapHeader header = read_bitmap_headers(cursor);

    ColorTable table;
    table.fill(clBlack);
    ChannelMasks masks;
    if (header.bit_count <= 8)
        table = read_color_table(cursor, header);
    else
        masks = read_channel_masks(cursor, header);
    // A palette of a true-colour picture is only a display hint: the pixel offset skips it.

    cursor.seek(header.pixel_offset);
    if (header.compression == BitmapCompression::kRle8 ||
        header.compression == BitmapCompression::kRle4)
        return decode_rle_rows(cursor, header, table);
    return decode_plain_rows(cursor, header, table, masks);
}

}  // namespace vb
