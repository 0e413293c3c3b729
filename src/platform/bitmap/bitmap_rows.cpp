#include "platform/bitmap/bitmap_rows.h"

#include <bit>
#include <cstring>

namespace vb {

namespace {

void indexed_row(const std::uint8_t* src, Color* dst, std::int32_t width, unsigned bits,
                 const ColorTable& table) {
    if (bits == 8) {
        for (std::int32_t x = 0; x < width; ++x) dst[x] = table[src[x]];
        return;
    }
    // The leftmost pixel sits in the highest bits of its byte.
    const unsigned per_byte = 8 / bits;
    const unsigned value_mask = (1u << bits) - 1;
    for (std::int32_t x = 0; x < width; ++x) {
        const unsigned slot = unsigned(x) % per_byte;
        const unsigned shift = 8 - bits * (slot + 1);
        dst[x] = table[(src[unsigned(x) / per_byte] >> shift) & value_mask];
    }
}

// Blue, green, red in the low bytes of a little-endian 32-bit load are already 0x00RRGGBB once
// the fourth byte is masked off. With 3-byte pixels that fourth byte is the next pixel's, so the
// row's last pixel, whose next byte may lie past the data, is put together byte by byte.
void bgr_row(const std::uint8_t* src, Color* dst, std::int32_t width, std::size_t step) {
    static_assert(std::endian::native == std::endian::little);
    const std::int32_t loaded = step == 4 ? width : width - 1;
    std::int32_t x = 0;
    for (; x < loaded; ++x, src += step) {
        std::uint32_t v;
        std::memcpy(&v, src, 4);
        dst[x] = v & 0xFFFFFF;
    }
    if (x < width) dst[x] = Color(src[0]) | Color(src[1]) << 8 | Color(src[2]) << 16;
}

void masked_row(const std::uint8_t* src, Color* dst, std::int32_t width, unsigned bits,
                const ChannelDecoder& channels) {
    if (bits == 16) {
        for (std::int32_t x = 0; x < width; ++x, src += 2)
            dst[x] = channels.color(std::uint32_t(src[0]) | std::uint32_t(src[1]) << 8);
        return;
    }
    for (std::int32_t x = 0; x < width; ++x, src += 4)
        dst[x] = channels.color(std::uint32_t(src[0]) | std::uint32_t(src[1]) << 8 |
                                std::uint32_t(src[2]) << 16 | std::uint32_t(src[3]) << 24);
}

}  // namespace

Picture decode_plain_rows(ByteCursor& cursor, const BitmapHeader& header, const ColorTable& table,
                          const ChannelMasks& masks) {
    const std::size_t stride = header.stride();
    // One check for the whole block: the row loops read only inside it.
    const auto block = cursor.take(stride * std::size_t(header.height));
    return decode_plain_part(block.data(), stride, header, table, masks, header.width,
                             header.height);
}

Picture decode_plain_part(const std::uint8_t* rows, std::size_t pitch, const BitmapHeader& header,
                          const ColorTable& table, const ChannelMasks& masks, std::int32_t width,
                          std::int32_t height) {
    const unsigned bits = header.bit_count;
    // 32-bit pixels without bit fields are blue, green, red and an unused byte.
    const bool plain_bgr =
        bits == 24 || (bits == 32 && header.compression == BitmapCompression::kNone);
    const ChannelDecoder channels(masks);
    // Every row below is written whole.
    Picture picture = Picture::unset(width, height);
    for (std::int32_t r = 0; r < height; ++r) {
        const std::uint8_t* src = rows + std::size_t(r) * pitch;
        Color* dst = picture.row(header.top_down ? r : height - 1 - r);
        if (bits <= 8)
            indexed_row(src, dst, width, bits, table);
        else if (plain_bgr)
            bgr_row(src, dst, width, bits / 8);
        else
            masked_row(src, dst, width, bits, channels);
    }
    return picture;
}

}  // namespace vb
