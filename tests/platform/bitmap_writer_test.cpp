#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "bitmap_bytes.h"
#include "platform/bitmap/bitmap_codec.h"

namespace vb {
namespace {

using bitmap_test::varied_picture;

std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

// Widths 1 to 4 need 1, 2, 3 and 0 bytes of row padding.
TEST(BitmapWriter, EncodedPicturesDecodeToTheSamePixels) {
    for (std::int32_t width = 1; width <= 5; ++width)
        for (std::int32_t height : {1, 2, 7}) {
            const Picture picture = varied_picture(width, height);
            EXPECT_EQ(decode_bitmap(encode_bitmap(picture)), picture) << width << " x " << height;
        }
}

TEST(BitmapWriter, Writes24BitBottomUpRowsPaddedToFourBytes) {
    const Picture picture = varied_picture(3, 2);
    const std::vector<std::uint8_t> bytes = encode_bitmap(picture);
    const std::size_t stride = 12;  // 9 bytes of pixels, 3 of padding
    ASSERT_EQ(bytes.size(), 54 + 2 * stride);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(le32(bytes, 2), bytes.size());     // file size
    EXPECT_EQ(le32(bytes, 10), 54u);             // pixel offset
    EXPECT_EQ(le32(bytes, 14), 40u);             // info header size
    EXPECT_EQ(le32(bytes, 18), 3u);              // width
    EXPECT_EQ(le32(bytes, 22), 2u);              // height, positive: bottom-up
    EXPECT_EQ(le32(bytes, 26), 1u | 24u << 16);  // planes, bits per pixel
    EXPECT_EQ(le32(bytes, 30), 0u);              // no compression
    EXPECT_EQ(le32(bytes, 34), 2 * stride);      // pixel data size
    // The first stored row is the bottom one, blue first; the padding is zero.
    const Color bottom_left = picture.pixel(0, 1);
    EXPECT_EQ(bytes[54], blue_of(bottom_left));
    EXPECT_EQ(bytes[55], green_of(bottom_left));
    EXPECT_EQ(bytes[56], red_of(bottom_left));
    for (std::size_t pad = 9; pad < stride; ++pad) EXPECT_EQ(bytes[54 + pad], 0) << pad;
}

}  // namespace
}  // namespace vb
