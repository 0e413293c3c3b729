#include "platform/bitmap/bitmap_rows.h"

#include <bit>
#include <cstring>

#include "platform/bitmap/bgr_pixels.h"
#include "platform/prefetch.h"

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

// 32-bit pixels without bit fields are blue, green, red and an unused byte: the little-endian
// word with that byte masked off is already 0x00RRGGBB.
void bgrx_row(const std::uint8_t* src, Color* dst, std::int32_t width) {
    static_assert(std::endian::native == std::endian::little);
    for (std::int32_t x = 0; x < width; ++x, src += 4) {
        std::uint32_t v;
        std::memcpy(&v, src, 4);
        dst[x] = v & 0xFFFFFF;
    }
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
    // Every row is written whole.
    Picture picture = Picture::unset(width, height);
    decode_plain_band(rows, pitch, header, table, masks, picture, 0, height);
    return picture;
}

void decode_plain_band(const std::uint8_t* rows, std::size_t pitch, const BitmapHeader& header,
                       const ColorTable& table, const ChannelMasks& masks, Picture& part,
                       std::int32_t first, std::int32_t count) {
    const unsigned bits = header.bit_count;
    const bool plain_bgrx = bits == 32 && header.compression == BitmapCompression::kNone;
    const ChannelDecoder channels(masks);
    const std::int32_t width = part.width(), height = part.height();
    for (std::int32_t r = first; r < first + count; ++r) {
        const std::uint8_t* src = rows + std::size_t(r - first) * pitch;
        Color* dst = part.row(header.top_down ? r : height - 1 - r);
        // A bottom-up picture is written against the order the processor foresees: the next
        // row is fetched ahead.
        if (!header.top_down && r + 1 < height)
            prefetch(part.row(height - 2 - r), std::size_t(width) * sizeof(Color), true);
        if (bits <= 8)
            indexed_row(src, dst, width, bits, table);
        else if (bits == 24)
            bgr_to_colors(src, dst, width);
        else if (plain_bgrx)
            bgrx_row(src, dst, width);
        else
            masked_row(src, dst, width, bits, channels);
    }
}

}  // namespace vb
