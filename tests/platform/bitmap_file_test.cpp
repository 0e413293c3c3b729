#include "platform/bitmap_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bitmap_bytes.h"
#include "platform/bitmap/bitmap_codec.h"
#include "platform/memory_canvas.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

// Every pixel different, every channel used.
Picture varied_picture(std::int32_t width, std::int32_t height) {
    Picture p(width, height);
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
            p.set_pixel(x, y, rgb(x * 37 + y, 255 - y * 11, (x * y * 13) ^ 0xA5));
    return p;
}

std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

class BitmapFile : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("vb_bitmap_file_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    fs::path folder_;
};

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

TEST_F(BitmapFile, SavedPicturesLoadBackExactly) {
    const Picture picture = varied_picture(13, 6);
    save_bitmap_file(path("round.bmp"), picture);
    EXPECT_EQ(load_bitmap_file(path("round.bmp")), picture);
}

TEST_F(BitmapFile, AnEmptyFileLoadsAsAnEmptyPicture) {
    std::ofstream(path("empty.bmp")).close();
    const Picture picture = load_bitmap_file(path("empty.bmp"));
    EXPECT_EQ(picture.width(), 0);
    EXPECT_EQ(picture.height(), 0);
}

// Another program reads what is written, pixel for pixel.
TEST_F(BitmapFile, ImageMagickReadsSavedPicturesBackExactly) {
    const std::string convert = "/usr/bin/convert";
    if (::access(convert.c_str(), X_OK) != 0) GTEST_SKIP() << convert << " is not installed";
    const Picture picture = varied_picture(7, 5);
    save_bitmap_file(path("written.bmp"), picture);
    const std::string command =
        convert + " '" + path("written.bmp") + "' -depth 8 rgb:'" + path("read.rgb") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(path("read.rgb"), std::ios::binary);
    const std::vector<std::uint8_t> samples(std::istreambuf_iterator<char>(in), {});
    ASSERT_EQ(samples.size(), std::size_t(7 * 5 * 3));
    for (std::int32_t y = 0; y < 5; ++y)
        for (std::int32_t x = 0; x < 7; ++x) {
            const std::size_t at = std::size_t(y * 7 + x) * 3;
            EXPECT_EQ(rgb(samples[at], samples[at + 1], samples[at + 2]), picture.pixel(x, y))
                << "(" << x << ", " << y << ")";
        }
}

// The film copies pixel by pixel up to column 735 and row 532 of pictures that may be smaller:
// where the picture has no pixel, the window keeps its own.
TEST(BitmapDrawing, PositionsOutsideADecodedPictureLeaveTheWindowAlone) {
    test::BitmapLayout layout;
    layout.width = 3;
    layout.height = 2;
    layout.pixels = {1, 1, 1, 2, 2, 2, 3, 3, 3, 0, 0, 0, 4, 4, 4, 5, 5, 5, 6, 6, 6, 0, 0, 0};
    const Picture picture = decode_bitmap(test::bitmap_bytes(layout));
    const Color face = rgb(212, 208, 200);
    MemoryCanvas canvas(6, 4, face);
    for (std::int32_t x = 0; x < 6; ++x)
        for (std::int32_t y = 0; y < 4; ++y)
            canvas.copy_rect(Rect{x, y, x + 1, y + 1}, picture, Rect{x, y, x + 1, y + 1});
    for (std::int32_t y = 0; y < 4; ++y)
        for (std::int32_t x = 0; x < 6; ++x) {
            const Color expected = picture.contains(x, y) ? picture.pixel(x, y) : face;
            EXPECT_EQ(canvas.surface().pixel(x, y), expected) << "(" << x << ", " << y << ")";
        }
    EXPECT_EQ(canvas.surface().pixel(0, 0), rgb(4, 4, 4));  // the top row is stored last
}

}  // namespace
}  // namespace vb
