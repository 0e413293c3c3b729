#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/bitmap/byte_cursor.h"

namespace vb {

// The largest width or height accepted, far above any picture the program uses; it keeps a
// hostile header from asking for an absurd allocation.
constexpr std::int32_t kMaxBitmapSide = 32768;

enum class BitmapCompression { kNone, kRle8, kRle4, kBitFields };

// Where each colour channel lies in a 16- or 32-bit pixel.
struct ChannelMasks {
    std::uint32_t red = 0;
    std::uint32_t green = 0;
    std::uint32_t blue = 0;
};

// What the decoder needs of the file header and the info header, checked.
struct BitmapHeader {
    std::uint32_t pixel_offset = 0;  // from the start of the file
    std::uint32_t header_size = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;  // always positive; top_down says the row order
    bool top_down = false;
    std::uint16_t bit_count = 0;
    BitmapCompression compression = BitmapCompression::kNone;
    std::uint32_t colors_used = 0;  // 0: as many as the bit count implies
    std::size_t palette_entry_size = 4;
    // Bit-field pictures with a 40-byte header keep their masks between the header and the
    // palette; later headers carry them inside.
    std::size_t masks_after_header = 0;
    bool masks_in_header = false;
    ChannelMasks header_masks;

    std::size_t stride() const {  // bytes per stored row, padded to 4
        return (std::size_t(width) * bit_count + 31) / 32 * 4;
    }
    // Where the palette would start: after the file header, the info header and any masks.
    std::size_t palette_start() const { return 14 + header_size + masks_after_header; }
};

// Reads the 14-byte file header and the info header that follows it, and checks them against
// each other and against the size of the whole input, `input_size` bytes (more than the cursor
// holds when it holds only the start of a file). Throws AppError: kStreamReadMessage when the
// input ends inside them, MalformedBitmap when they are malformed or ask for a picture the input
// could not possibly hold.
BitmapHeader read_bitmap_headers(ByteCursor& cursor, std::uint64_t input_size);

}  // namespace vb
