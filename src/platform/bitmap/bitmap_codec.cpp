#include "platform/bitmap/bitmap_codec.h"

#include <algorithm>
#include <stdexcept>

#include "platform/app_error.h"
#include "platform/bitmap/bitmap_colors.h"
#include "platform/bitmap/bitmap_headers.h"
#include "platform/bitmap/bitmap_rle.h"
#include "platform/bitmap/bitmap_rows.h"
#include "platform/bitmap/byte_cursor.h"

namespace vb {

namespace {

// What decoding needs before the pixels, read from the file's start; the cursor is left where
// the channel masks or the palette end.
struct Prelude {
    BitmapHeader header;
    ColorTable table;
    ChannelMasks masks;
};

Prelude read_prelude(ByteCursor& cursor, std::uint64_t file_size) {
    Prelude p;
    p.header = read_bitmap_headers(cursor, file_size);
    p.table.fill(clBlack);
    if (p.header.bit_count <= 8)
        p.table = read_color_table(cursor, p.header);
    else
        p.masks = read_channel_masks(cursor, p.header);
    // A palette of a true-colour picture is only a display hint: the pixel offset skips it.
    return p;
}

bool is_compressed(const BitmapHeader& header) {
    return header.compression == BitmapCompression::kRle8 ||
           header.compression == BitmapCompression::kRle4;
}

// The part's size and rows, once the file is known to hold every row the headers declare: the
// checks that the cursor's seek to the pixels and its take of their block make on a whole file.
struct Part {
    std::int32_t width;
    std::int32_t height;
    BitmapPartRows rows;
};

Part locate_part(const BitmapHeader& header, std::uint64_t file_size, std::int32_t width,
                 std::int32_t height) {
    const std::uint64_t block = std::uint64_t(header.stride()) * std::uint64_t(header.height);
    if (header.pixel_offset > file_size || file_size - header.pixel_offset < block)
        throw stream_read_failure();
    Part part;
    part.width = std::clamp(width, 0, header.width);
    part.height = std::clamp(height, 0, header.height);
    // The top rows come last in a bottom-up file.
    const std::int32_t first_stored = header.top_down ? 0 : header.height - part.height;
    part.rows.stride = header.stride();
    part.rows.offset = header.pixel_offset + std::uint64_t(first_stored) * part.rows.stride;
    part.rows.count = std::size_t(part.height);
    part.rows.bytes = (std::size_t(part.width) * header.bit_count + 7) / 8;
    return part;
}

}  // namespace

Picture decode_bitmap(std::span<const std::uint8_t> bytes) {
    // An empty file is an empty picture rather than an error: a zero-byte file where a picture
    // belongs makes a command draw nothing instead of failing.
    if (bytes.empty()) return Picture();
    ByteCursor cursor(bytes);
    const Prelude p = read_prelude(cursor, bytes.size());
    cursor.seek(p.header.pixel_offset);
    if (is_compressed(p.header)) return decode_rle_rows(cursor, p.header, p.table);
    return decode_plain_rows(cursor, p.header, p.table, p.masks);
}

std::optional<BitmapPartRows> locate_top_left_rows(std::span<const std::uint8_t> head,
                                                   std::uint64_t file_size, std::int32_t width,
                                                   std::int32_t height) {
    if (file_size == 0) return std::nullopt;
    ByteCursor cursor(head);
    const Prelude p = read_prelude(cursor, file_size);
    if (is_compressed(p.header)) return std::nullopt;
    return locate_part(p.header, file_size, width, height).rows;
}

Picture decode_top_left_rows(std::span<const std::uint8_t> head, std::uint64_t file_size,
                             std::int32_t width, std::int32_t height, std::size_t band_rows,
                             const RowBandReader& read) {
    ByteCursor cursor(head);
    const Prelude p = read_prelude(cursor, file_size);
    const Part part = locate_part(p.header, file_size, width, height);
    // Every row is written whole.
    Picture picture = Picture::unset(part.width, part.height);
    band_rows = std::max<std::size_t>(band_rows, 1);
    for (std::size_t first = 0; first < part.rows.count; first += band_rows) {
        const std::size_t count = std::min(band_rows, part.rows.count - first);
        const RowBand band = read(first, count);
        decode_plain_band(band.rows, band.pitch, p.header, p.table, p.masks, picture,
                          static_cast<std::int32_t>(first), static_cast<std::int32_t>(count));
    }
    return picture;
}

Picture decode_top_left_codes(std::span<const std::uint8_t> head, std::uint64_t file_size,
                              std::int32_t width, std::int32_t height, std::size_t chunk_bytes,
                              const FileByteReader& read) {
    if (file_size == 0) return Picture();
    ByteCursor cursor(head);
    const Prelude p = read_prelude(cursor, file_size);
    if (!is_compressed(p.header)) throw std::logic_error("uncompressed rows decoded as codes");
    // As the whole file's cursor seeks to the pixels.
    if (p.header.pixel_offset > file_size) throw stream_read_failure();
    CodeStream codes(read, p.header.pixel_offset, chunk_bytes);
    return decode_rle_part(codes, p.header, p.table, width, height);
}

BitmapSize read_bitmap_size(std::span<const std::uint8_t> head, std::uint64_t file_size) {
    if (file_size == 0) return BitmapSize{};
    ByteCursor cursor(head);
    const Prelude p = read_prelude(cursor, file_size);
    return BitmapSize{p.header.width, p.header.height};
}

}  // namespace vb
