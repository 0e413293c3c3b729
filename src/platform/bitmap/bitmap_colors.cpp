/*
 * Prepares what turns stored pixel values into colours: a 256-entry table for indexed pictures,
 * and channel masks with the decoder built from them for 16- and 32-bit ones. Both readers advance
 * the caller's cursor in file order, so masks stored after the header must be read before the
 * palette behind them. The decoder checks nothing itself and relies on masks without gaps, which
 * read_channel_masks enforces for stored ones.
 */
#include "platform/bitmap/bitmap_colors.h"

#include <algorithm>
#include <bit>

#include "platform/bitmap/malformed_bitmap.h"

namespace vb {

ColorTable read_color_table(ByteCursor& cursor, const BitmapHeader& header) {
    ColorTable table;
    table.fill(clBlack);
    const std::size_t indexable = std::size_t(1) << header.bit_count;
    std::size_t count = header.colors_used != 0 ? header.colors_used : indexable;
    count = std::min(count, indexable);
    // The headers check that the pixel data does not start before the palette.
    count =
        std::min(count, (header.pixel_offset - header.palette_start()) / header.palette_entry_size);
    const auto entries = cursor.take(count * header.palette_entry_size);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* e = entries.data() + i * header.palette_entry_size;
        table[i] = rgb(e[2], e[1], e[0]);  // stored blue, green, red (and a reserved byte)
    }
    return table;
}

ChannelDecoder::ChannelDecoder(const ChannelMasks& masks)
    : red_(channel(masks.red)), green_(channel(masks.green)), blue_(channel(masks.blue)) {}

ChannelDecoder::Channel ChannelDecoder::channel(std::uint32_t mask) {
    Channel c;
    if (mask == 0) return c;
    c.mask = mask;
    c.shift = static_cast<unsigned>(std::countr_zero(mask));
    // For mask 0x7C00 the shift is 10 and max is 31, so a full channel scales to (31 * 255 + 15) /
    // 31 = 255.
    c.max = mask >> c.shift;
    return c;
}

ChannelMasks read_channel_masks(ByteCursor& cursor, const BitmapHeader& header) {
    if (header.compression != BitmapCompression::kBitFields) {
        if (header.bit_count == 16) return ChannelMasks{0x7C00, 0x03E0, 0x001F};
        return ChannelMasks{0xFF0000, 0x00FF00, 0x0000FF};
    }
    ChannelMasks masks = header.header_masks;
    if (!header.masks_in_header) {
        masks.red = cursor.u32();
        masks.green = cursor.u32();
        masks.blue = cursor.u32();
        cursor.skip(header.masks_after_header - 12);  // the alpha mask, when there is one
    }
    // Held in 64 bits because a 32-bit pixel needs the value 2^32.
    const std::uint64_t pixel_values = std::uint64_t(1) << header.bit_count;
    for (const std::uint32_t mask : {masks.red, masks.green, masks.blue}) {
        if (mask >= pixel_values) throw MalformedBitmap("channel mask wider than the pixel");
        const std::uint32_t bits = mask == 0 ? 0 : mask >> std::countr_zero(mask);
        // Contiguous bits shift down to 2^n - 1, which shares no bit with the next number: 31 & 32
        // is 0, but 5 & 6 is 4.
        if ((bits & (bits + 1)) != 0) throw MalformedBitmap("gap in a channel mask");
    }
    return masks;
}

}  // namespace vb
