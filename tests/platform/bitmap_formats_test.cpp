/*
 * Decodes one small bitmap for each supported variant of header, bit count, palette, channel masks
 * and run-length coding. Each case pairs a BitmapLayout with the pixels it must give; bitmap_bytes
 * turns the layout into file bytes, decode_bitmap reads them from memory, and the result is
 * compared pixel by pixel. Stored rows are written by hand in file order, with their padding,
 * while the expected rows run from the top.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bitmap_bytes.h"
#include "platform/bitmap/bitmap_codec.h"

namespace vb {
namespace {

using bitmap_test::bitmap_bytes;
using bitmap_test::BitmapLayout;
using Rows = std::vector<std::vector<Color>>;  // from the top

// A, B and C have three different channel values each, so swapping any two channels gives another
// colour and fails the comparison.
constexpr Color A = rgb(200, 10, 20);
constexpr Color B = rgb(30, 220, 40);
constexpr Color C = rgb(50, 60, 230);
constexpr Color D = rgb(255, 255, 0);
constexpr Color E = rgb(0, 255, 255);
constexpr Color K = clBlack;

// The picture's size is taken from expected, so it needs at least one row, and its rows must be
// equally long.
struct FormatCase {
    std::string name;
    BitmapLayout layout;
    Rows expected;
};

// Fields not set here keep the layout's defaults. The pixels are the stored bytes, so the caller
// packs the indices and pads the rows: at 2 bits, 0b11001000 holds indices 3, 0, 2.
BitmapLayout indexed(std::int32_t width, std::int32_t height, std::uint16_t bits,
                     std::vector<Color> palette, std::vector<std::uint8_t> pixels) {
    BitmapLayout s;
    s.width = width;
    s.height = height;
    s.bit_count = bits;
    s.palette = std::move(palette);
    s.pixels = std::move(pixels);
    return s;
}

// Changes its own copy and returns it, so a table entry can adjust a layout within one expression.
BitmapLayout with(BitmapLayout s, auto change) {
    change(s);
    return s;
}

std::vector<FormatCase> format_cases() {
    // Black sits at index 0, so A to E are indices 1 to 5. In the run-length cases K marks the
    // pixels that no code paints.
    const std::vector<Color> five = {K, A, B, C, D, E};
    // One byte cannot index past 255, so entries 256 to 299 are never used, but they still lie
    // between the header and the pixels.
    std::vector<Color> long_palette(300, E);
    long_palette[7] = A;
    return {
        // Rows are stored bottom-up, padded to 4 bytes; the leftmost pixel in the highest bits.
        {"1 bit",
         indexed(3, 2, 1, {A, B}, {0b10100000, 0, 0, 0, 0b01000000, 0, 0, 0}),
         {{A, B, A}, {B, A, B}}},
        {"2 bits", indexed(3, 1, 2, {A, B, C, D}, {0b11001000, 0, 0, 0}), {{D, A, C}}},
        // Index 15 lies beyond the 3-entry palette: black.
        {"4 bits, an index beyond the palette",
         indexed(3, 1, 4, {A, B, C}, {0x12, 0xF0, 0, 0}),
         {{B, C, K}}},
        {"8 bits top-down",
         with(indexed(2, 2, 8, five, {1, 2, 0, 0, 3, 4, 0, 0}),
              [](BitmapLayout& s) { s.height = -2; }),
         {{A, B}, {C, D}}},
        {"palette longer than the bit count indexes",
         with(indexed(2, 1, 8, long_palette, {7, 255, 0, 0}),
              [](BitmapLayout& s) { s.colors_used = 300; }),
         {{A, E}}},
        // The OS/2 1.x header has no colour count: the pixel offset cuts its palette short.
        {"OS/2 1.x, 3-byte palette cut short by the offset",
         with(indexed(3, 1, 8, {A, B}, {1, 0, 2, 0}), [](BitmapLayout& s) { s.header_size = 12; }),
         {{B, A, K}}},
        {"OS/2 1.x, 24 bits",
         with(BitmapLayout{},
              [](BitmapLayout& s) {
                  s.header_size = 12;
                  s.width = 1;
                  s.height = 1;
                  // Stored as blue, green, red; the fourth byte pads the row to 4.
                  s.pixels = {30, 20, 10, 0};
              }),
         {{rgb(10, 20, 30)}}},
        {"OS/2 2.x header of 16 bytes",
         with(indexed(2, 1, 8, {A, B}, {1, 0, 0, 0}), [](BitmapLayout& s) { s.header_size = 16; }),
         {{B, A}}},
        {"OS/2 2.x header of 64 bytes",
         with(indexed(2, 1, 4, {A, B}, {0x10, 0, 0, 0}),
              [](BitmapLayout& s) { s.header_size = 64; }),
         {{B, A}}},
        {"24 bits, pixel data past a gap",
         with(BitmapLayout{},
              [](BitmapLayout& s) {
                  s.width = 1;
                  s.height = 1;
                  // The headers end at 54 and the pixels start at 62. The eight 9s fill the gap:
                  // decoding straight after the headers would give rgb(9, 9, 9).
                  s.pixel_offset = 14 + 40 + 8;
                  s.pixels = {9, 9, 9, 9, 9, 9, 9, 9, 3, 2, 1, 0};
              }),
         {{rgb(1, 2, 3)}}},
        {"32 bits, the fourth byte unused",
         with(BitmapLayout{},
              [](BitmapLayout& s) {
                  s.bit_count = 32;
                  s.height = 1;
                  s.pixels = {3, 2, 1, 0xFF, 6, 5, 4, 0x80};
              }),
         {{rgb(1, 2, 3), rgb(4, 5, 6)}}},
        // Five-bit channels scaled to full range: 1 -> 8, 31 -> 255.
        {"16 bits, 5-5-5",
         with(BitmapLayout{},
              [](BitmapLayout& s) {
                  s.bit_count = 16;
                  s.height = 1;
                  s.width = 3;
                  // Little-endian pixels 0x7FFF, 0x7C00 and 0x0001: all channels 31, red alone 31,
                  // blue alone 1. The last two bytes pad 6 to 8.
                  s.pixels = {0xFF, 0x7F, 0x00, 0x7C, 0x01, 0x00, 0, 0};
              }),
         {{clWhite, rgb(255, 0, 0), rgb(0, 0, 8)}}},
        {"16 bits, 5-6-5 masks",
         with(BitmapLayout{},
              [](BitmapLayout& s) {
                  s.bit_count = 16;
                  s.compression = 3;
                  s.masks = {0xF800, 0x07E0, 0x001F};
                  s.height = 1;
                  // 0xF800 is red 31 of 31. 0x0020 is the lowest green bit, 1 of 63, which scales
                  // to 4.
                  s.pixels = {0x00, 0xF8, 0x20, 0x00};
              }),
         {{rgb(255, 0, 0), rgb(0, 4, 0)}}},
        // 8 of 15 -> 136.
        {"16 bits, 4-4-4 masks of odd widths",
         with(BitmapLayout{},
              [](BitmapLayout& s) {
                  s.bit_count = 16;
                  s.compression = 3;
                  s.masks = {0x0F00, 0x00F0, 0x000F};
                  s.width = 1;
                  s.height = 1;
                  s.pixels = {0x8F, 0x0F, 0, 0};
              }),
         {{rgb(255, 136, 255)}}},
        {"32 bits, 10-10-10 masks",
         with(BitmapLayout{},
              [](BitmapLayout& s) {
                  s.bit_count = 32;
                  s.compression = 3;
                  s.masks = {0x3FF00000, 0x000FFC00, 0x000003FF};
                  s.width = 1;
                  s.height = 1;
                  // The pixel is 0xFFF80000. Its two highest bits lie outside the masks and must
                  // not count. 512 * 255 / 1023 is 127.6, so scaling has to round to nearest:
                  // cutting off the fraction would give 127.
                  s.pixels = {0x00, 0x00, 0xF8, 0xFF};  // red 1023, green 512 of 1023 -> 128
              }),
         {{rgb(255, 128, 0)}}},
        {"32 bits, alpha bit fields after a 40-byte header",
         with(BitmapLayout{},
              [](BitmapLayout& s) {
                  s.bit_count = 32;
                  s.compression = 6;
                  s.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
                  s.width = 1;
                  s.height = 1;
                  // The fourth byte falls under the alpha mask and leaves the colour unchanged.
                  s.pixels = {3, 2, 1, 0x40};
              }),
         {{rgb(1, 2, 3)}}},
        {"32 bits, masks inside a 56-byte header",
         with(BitmapLayout{},
              [](BitmapLayout& s) {
                  s.header_size = 56;
                  s.bit_count = 32;
                  s.compression = 3;
                  s.masks = {0x000000FF, 0x0000FF00, 0x00FF0000, 0};
                  s.width = 1;
                  s.height = 1;
                  // These masks put red in the lowest byte, the reverse of the usual order: a
                  // decoder that ignored them would give rgb(3, 2, 1).
                  s.pixels = {1, 2, 3, 0};
              }),
         {{rgb(1, 2, 3)}}},
        {"24 bits after a 108-byte header",
         with(BitmapLayout{},
              [](BitmapLayout& s) {
                  s.header_size = 108;
                  s.width = 1;
                  s.height = 1;
                  s.masks = {0xFF, 0xFF00, 0xFF0000, 0};  // ignored without bit-field compression
                  s.pixels = {3, 2, 1, 0};
              }),
         {{rgb(1, 2, 3)}}},
        // Bottom row: a run of 4; middle row: a jump of one column, a run of 2; top row: three
        // indices in absolute mode (padded to even), then the end: the rest stays black.
        {"RLE8 with a jump and an early end",
         with(indexed(4, 3, 8, five, {4, 1, 0, 0, 0, 2, 1, 0, 2, 2, 0, 0, 0, 3, 1, 2, 3, 0, 0, 1}),
              [](BitmapLayout& s) { s.compression = 1; }),
         {{A, B, C, K}, {K, B, B, K}, {A, A, A, A}}},
        {"RLE8 jumping rows",
         with(indexed(2, 3, 8, five, {0, 2, 0, 2, 2, 1, 0, 1}),
              [](BitmapLayout& s) { s.compression = 1; }),
         {{A, A}, {K, K}, {K, K}}},
        {"RLE8 ending with the last row's end of line",
         with(indexed(1, 1, 8, five, {1, 2, 0, 0}), [](BitmapLayout& s) { s.compression = 1; }),
         {{B}}},
        // Runs alternate the two indices of their byte; absolute mode packs two to a byte.
        {"RLE4 runs and absolute mode",
         with(indexed(5, 2, 4, five, {5, 0x12, 0, 0, 0, 3, 0x34, 0x50, 0, 1}),
              [](BitmapLayout& s) { s.compression = 2; }),
         {{C, D, E, K, K}, {A, B, A, B, A}}},
    };
}

TEST(BitmapFormats, EachVariantDecodesToItsPixels) {
    for (const FormatCase& c : format_cases()) {
        SCOPED_TRACE(c.name);
        Picture picture;
        ASSERT_NO_THROW(picture = decode_bitmap(bitmap_bytes(c.layout)));
        // The sizes are asserted before the loops because the loops index expected by the
        // picture's own width and height.
        ASSERT_EQ(picture.height(), std::int32_t(c.expected.size()));
        ASSERT_EQ(picture.width(), std::int32_t(c.expected[0].size()));
        for (std::int32_t y = 0; y < picture.height(); ++y)
            for (std::int32_t x = 0; x < picture.width(); ++x)
                EXPECT_EQ(picture.pixel(x, y), c.expected[y][x]) << "(" << x << ", " << y << ")";
    }
}

TEST(BitmapFormats, AnEmptyInputIsAnEmptyPicture) {
    // No bytes at all is not an error, unlike an input that ends inside its headers.
    const Picture picture = decode_bitmap({});
    EXPECT_EQ(picture.width(), 0);
    EXPECT_EQ(picture.height(), 0);
}

}  // namespace
}  // namespace vb
