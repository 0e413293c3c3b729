#include "platform/bitmap/bitmap_rle.h"

#include <algorithm>

#include "platform/bitmap/malformed_bitmap.h"

namespace vb {

namespace {

// The escape codes that follow a zero count.
constexpr std::uint8_t kEndOfLine = 0;
constexpr std::uint8_t kEndOfPicture = 1;
constexpr std::uint8_t kJump = 2;  // then dx, dy

// Paints into `part`, the picture's top-left part (the whole picture or less): a code is checked
// against the whole picture and paints only what falls inside the part.
template <class Codes>
Picture decode_rle(Codes& codes, const BitmapHeader& header, const ColorTable& table,
                   std::int32_t part_width, std::int32_t part_height) {
    const bool nibbles = header.compression == BitmapCompression::kRle4;
    const std::int32_t width = header.width;
    const std::int32_t height = header.height;
    // Pixels no code paints stay black, like indices beyond the palette.
    Picture part(part_width, part_height, clBlack);

    // y counts rows from the bottom, the order in which they are stored; the part's rows are the
    // last ones.
    const std::int32_t first_part_row = height - part_height;
    std::int32_t x = 0;
    std::int32_t y = 0;
    // How many of `count` pixels from x on fall inside the part, on a row of the part.
    const auto painted = [&](std::int32_t count) {
        return y < first_part_row ? 0 : std::clamp(part_width - x, 0, count);
    };
    for (;;) {
        const std::uint8_t count = codes.u8();
        const std::uint8_t code = codes.u8();
        if (count > 0) {
            // A run: `count` pixels of one index (RLE4: two indices taking turns).
            if (count > width - x) throw MalformedBitmap("RLE run past the end of its row");
            const std::int32_t n = painted(count);
            if (n > 0) {
                Color* out = part.row(height - 1 - y) + x;
                if (!nibbles) {
                    std::fill(out, out + n, table[code]);
                } else {
                    const Color first = table[code >> 4];
                    const Color second = table[code & 0x0F];
                    for (std::int32_t i = 0; i < n; ++i) out[i] = (i & 1) ? second : first;
                }
            }
            x += count;
            continue;
        }
        if (code == kEndOfPicture) return part;
        if (code == kEndOfLine) {
            x = 0;
            if (++y == height) return part;
            continue;
        }
        if (code == kJump) {
            const std::uint8_t dx = codes.u8();
            const std::uint8_t dy = codes.u8();
            if (dx > width - x || dy > height - 1 - y)
                throw MalformedBitmap("RLE jump outside the picture");
            x += dx;
            y += dy;
            continue;
        }
        // Absolute mode: `code` indices stored one by one (RLE4: two to a byte), padded to an
        // even number of bytes.
        const std::int32_t count_absolute = code;
        if (count_absolute > width - x)
            throw MalformedBitmap("RLE absolute run past the end of its row");
        const std::size_t bytes =
            nibbles ? std::size_t(count_absolute + 1) / 2 : std::size_t(count_absolute);
        const auto data = codes.take(bytes + (bytes & 1));
        const std::int32_t n = painted(count_absolute);
        if (n > 0) {
            Color* out = part.row(height - 1 - y) + x;
            for (std::int32_t i = 0; i < n; ++i) {
                const std::uint8_t byte = data[nibbles ? std::size_t(i) / 2 : std::size_t(i)];
                out[i] = table[!nibbles ? byte : (i & 1) ? (byte & 0x0F) : (byte >> 4)];
            }
        }
        x += count_absolute;
    }
}

}  // namespace

Picture decode_rle_rows(ByteCursor& cursor, const BitmapHeader& header, const ColorTable& table) {
    return decode_rle(cursor, header, table, header.width, header.height);
}

Picture decode_rle_part(CodeStream& codes, const BitmapHeader& header, const ColorTable& table,
                        std::int32_t width, std::int32_t height) {
    return decode_rle(codes, header, table, std::clamp(width, 0, header.width),
                      std::clamp(height, 0, header.height));
}

}  // namespace vb
