#include "platform/bitmap/bitmap_rle.h"

#include <algorithm>

#include "platform/bitmap/malformed_bitmap.h"

namespace vb {

namespace {

// The escape codes that follow a zero count.
constexpr std::uint8_t kEndOfLine = 0;
constexpr std::uint8_t kEndOfPicture = 1;
constexpr std::uint8_t kJump = 2;  // then dx, dy

}  // namespace

Picture decode_rle_rows(ByteCursor& cursor, const BitmapHeader& header, const ColorTable& table) {
    const bool nibbles = header.compression == BitmapCompression::kRle4;
    const std::int32_t width = header.width;
    const std::int32_t height = header.height;
    // The headers have bounded the size by what the input could paint. Pixels no code paints
    // stay black, like indices beyond the palette.
    Picture picture(width, height, clBlack);

    // y counts rows from the bottom, the order in which they are stored.
    std::int32_t x = 0;
    std::int32_t y = 0;
    for (;;) {
        const std::uint8_t count = cursor.u8();
        const std::uint8_t code = cursor.u8();
        if (count > 0) {
            // A run: `count` pixels of one index (RLE4: two indices taking turns).
            if (count > width - x) throw MalformedBitmap("RLE run past the end of its row");
            Color* out = picture.row(height - 1 - y) + x;
            if (!nibbles) {
                std::fill(out, out + count, table[code]);
            } else {
                const Color first = table[code >> 4];
                const Color second = table[code & 0x0F];
                for (std::int32_t i = 0; i < count; ++i) out[i] = (i & 1) ? second : first;
            }
            x += count;
            continue;
        }
        if (code == kEndOfPicture) return picture;
        if (code == kEndOfLine) {
            x = 0;
            if (++y == height) return picture;
            continue;
        }
        if (code == kJump) {
            const std::uint8_t dx = cursor.u8();
            const std::uint8_t dy = cursor.u8();
            if (dx > width - x || dy > height - 1 - y)
                throw MalformedBitmap("RLE jump outside the picture");
            x += dx;
            y += dy;
            continue;
        }
        // Absolute mode: `code` indices stored one by one (RLE4: two to a byte), padded to an
        // even number of bytes.
        const std::int32_t n = code;
        if (n > width - x) throw MalformedBitmap("RLE absolute run past the end of its row");
        const std::size_t bytes = nibbles ? std::size_t(n + 1) / 2 : std::size_t(n);
        const auto data = cursor.take(bytes + (bytes & 1));
        Color* out = picture.row(height - 1 - y) + x;
        for (std::int32_t i = 0; i < n; ++i) {
            const std::uint8_t byte = data[nibbles ? std::size_t(i) / 2 : std::size_t(i)];
            out[i] = table[!nibbles ? byte : (i & 1) ? (byte & 0x0F) : (byte >> 4)];
        }
        x += n;
    }
}

}  // namespace vb
