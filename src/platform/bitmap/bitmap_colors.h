#pragma once

#include <array>
#include <cstdint>

#include "platform/bitmap/bitmap_headers.h"
#include "platform/bitmap/byte_cursor.h"
#include "platform/color.h"

namespace vb {

// The colour of every possible index of an indexed picture. Indices the file's palette does not
// reach are black, so that a stray index can never read outside the table.
using ColorTable = std::array<Color, 256>;

// Reads the palette of a picture of 8 bits or fewer per pixel; the cursor stands at the palette
// start. A palette is cut short where the pixel data begins and is read only as far as the bit
// count can index; longer ones are skipped, shorter ones leave black behind. Throws
// kStreamReadMessage when the input ends inside the entries that are read.
ColorTable read_color_table(ByteCursor& cursor, const BitmapHeader& header);

// Turns 16- and 32-bit pixel values into colours through the channel masks, each channel scaled
// from its own width to 8 bits (rounded to nearest).
class ChannelDecoder {
  public:
    explicit ChannelDecoder(const ChannelMasks& masks);

    Color color(std::uint32_t value) const {
        return rgb(red_.level(value), green_.level(value), blue_.level(value));
    }

  private:
    struct Channel {
        std::uint32_t mask = 0;
        unsigned shift = 0;
        std::uint64_t max = 0;  // the largest value of the channel; 0 for an absent one

        unsigned level(std::uint32_t value) const {
            if (max == 0) return 0;
            const std::uint64_t v = (value & mask) >> shift;
            return static_cast<unsigned>((v * 255 + max / 2) / max);
        }
    };
    static Channel channel(std::uint32_t mask);

    Channel red_, green_, blue_;
};

// The channel masks of a 16- or 32-bit picture: the stored ones for bit-field pictures (read
// from after a 40-byte header, where the cursor stands), the fixed 5-5-5 and 8-8-8 layouts
// otherwise. Throws MalformedBitmap for a mask whose bits are not contiguous or do not fit the
// pixel, kStreamReadMessage when the input ends inside the masks.
ChannelMasks read_channel_masks(ByteCursor& cursor, const BitmapHeader& header);

}  // namespace vb
