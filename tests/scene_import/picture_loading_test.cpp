#include "scene_import/picture_loading.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "platform/bitmap/bitmap_codec.h"
#include "scene_import/import_error.h"
#include "support/scratch_folder.h"
#include "test_pictures.h"

namespace vb::scene_import {
namespace {

using test_pictures::Bytes;
using test_pictures::encode;
using test_pictures::to_image;

// The picture with every alpha set to 255, as a picture without transparency loads.
RgbaPicture opaque(RgbaPicture picture) {
    for (std::int32_t y = 0; y < picture.height(); ++y)
        for (std::int32_t x = 0; x < picture.width(); ++x) picture.pixel(x, y)[3] = 255;
    return picture;
}

// Grey from the red channel, as a one-band picture made by to_image() shows.
RgbaPicture grey(RgbaPicture picture) {
    for (std::int32_t y = 0; y < picture.height(); ++y)
        for (std::int32_t x = 0; x < picture.width(); ++x) {
            std::uint8_t* p = picture.pixel(x, y);
            p[1] = p[2] = p[0];
        }
    return picture;
}

// The first pixel where two pictures differ, for a readable failure.
std::string first_difference(const RgbaPicture& got, const RgbaPicture& expected) {
    if (got.size() != expected.size()) return "the sizes differ";
    for (std::int32_t y = 0; y < got.height(); ++y)
        for (std::int32_t x = 0; x < got.width(); ++x)
            for (int c = 0; c < 4; ++c)
                if (got.pixel(x, y)[c] != expected.pixel(x, y)[c])
                    return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") channel " +
                           std::to_string(c) + " is " + std::to_string(got.pixel(x, y)[c]) +
                           ", expected " + std::to_string(expected.pixel(x, y)[c]);
    return "";
}

LoadedPicture load(const Bytes& bytes, Fit fit = Fit::kFigure) {
    return load_picture_bytes(bytes, "picture", fit);
}

// Why the picture is refused, checked to name the file; "loaded" when it is not.
std::string refusal(const Bytes& bytes) {
    try {
        load(bytes);
    } catch (const ImportError& error) {
        EXPECT_EQ(error.file(), "picture");
        return error.reason();
    }
    return "loaded";
}

// A PNG declaring a picture it has no data for: its header, an empty compressed stream, its end.
Bytes png_header(std::uint32_t width, std::uint32_t height, int depth, int color_type) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto chunk = [&](const char* type, Bytes data) {
        for (int shift = 24; shift >= 0; shift -= 8)
            png.push_back(std::uint8_t(data.size() >> shift));
        const std::size_t start = png.size();
        png.insert(png.end(), type, type + 4);
        png.insert(png.end(), data.begin(), data.end());
        std::uint32_t crc = 0xFFFFFFFF;  // over the chunk's type and data
        for (std::size_t i = start; i < png.size(); ++i) {
            crc ^= png[i];
            for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (crc & 1 ? 0xEDB88320 : 0);
        }
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(std::uint8_t(~crc >> shift));
    };
    Bytes header;
    for (const std::uint32_t side : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) header.push_back(std::uint8_t(side >> shift));
    header.insert(header.end(), {std::uint8_t(depth), std::uint8_t(color_type), 0, 0, 0});
    chunk("IHDR", header);
    chunk("IDAT", {0x78, 0x01, 0x01, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x01});
    chunk("IEND", {});
    return png;
}

// The image as a little-endian TIFF (".tif" and its options) whose first directory declares
// `width` x `height`, over the image's own data.
Bytes tiff_declaring(const vips::VImage& image, const char* format, std::uint32_t width,
                     std::uint32_t height) {
    Bytes tiff = encode(image, format);
    const auto u16 = [&](std::size_t at) { return unsigned(tiff[at] | tiff[at + 1] << 8); };
    EXPECT_EQ(u16(0), 0x4949u) << "not little-endian";
    const std::size_t directory = u16(4) | std::size_t(u16(6)) << 16;
    for (std::size_t entry = directory + 2; entry < directory + 2 + 12 * u16(directory);
         entry += 12) {
        const unsigned tag = u16(entry);
        if (tag != 256 && tag != 257) continue;  // ImageWidth, ImageLength
        const std::uint32_t value = tag == 256 ? width : height;
        for (int i = 0; i < (u16(entry + 2) == 3 ? 2 : 4); ++i)
            tiff[entry + 8 + std::size_t(i)] = std::uint8_t(value >> (8 * i));
    }
    return tiff;
}

// The JPEG with the size in its frame header changed, its data left as it is.
Bytes with_jpeg_size(Bytes jpeg, int width, int height) {
    for (std::size_t i = 2; i + 9 < jpeg.size();) {
        const int marker = jpeg[i + 1];
        if (marker == 0xC0 || marker == 0xC2) {
            jpeg[i + 5] = std::uint8_t(height >> 8);
            jpeg[i + 6] = std::uint8_t(height);
            jpeg[i + 7] = std::uint8_t(width >> 8);
            jpeg[i + 8] = std::uint8_t(width);
            return jpeg;
        }
        i += 2 + std::size_t(jpeg[i + 2] << 8 | jpeg[i + 3]);
    }
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

// The JPEG with every byte of its entropy-coded data 0, the end marker kept.
Bytes zeroed_body(Bytes jpeg) {
    for (std::size_t i = 2; i + 3 < jpeg.size();) {
        const std::size_t length = std::size_t(jpeg[i + 2] << 8 | jpeg[i + 3]);
        if (jpeg[i + 1] == 0xDA) {
            std::fill(jpeg.begin() + std::ptrdiff_t(i + 2 + length), jpeg.end() - 2, 0);
            return jpeg;
        }
        i += 2 + length;
    }
    ADD_FAILURE() << "no scan";
    return jpeg;
}

Bytes with_end_marker(Bytes jpeg) {
    jpeg.push_back(0xFF);
    jpeg.push_back(0xD9);
    return jpeg;
}

// The GIF with its screen and its first image declared `width` x `height`.
Bytes with_gif_size(Bytes gif, int width, int height) {
    const auto put = [&](std::size_t at) {
        gif[at] = std::uint8_t(width);
        gif[at + 1] = std::uint8_t(width >> 8);
        gif[at + 2] = std::uint8_t(height);
        gif[at + 3] = std::uint8_t(height >> 8);
    };
    put(6);
    std::size_t i = 13;
    if (gif[10] & 0x80) i += 3 * (std::size_t(2) << (gif[10] & 7));
    while (i < gif.size() && gif[i] == 0x21) {  // extensions: their sub-blocks up to an empty one
        i += 2;
        while (i < gif.size() && gif[i] != 0) i += gif[i] + 1u;
        ++i;
    }
    EXPECT_LT(i + 9, gif.size());
    EXPECT_EQ(gif[i], 0x2C) << "no image descriptor";
    put(i + 5);
    return gif;
}

TEST(LoadPicture, A736x533PictureComesThroughPixelForPixelInEveryLosslessFormat) {
    // Noise, in which any resampling, shift or colour conversion would show.
    const RgbaPicture rgba = test_pictures::noise(kFigureSize, true, 3);
    const struct {
        const char* what;
        std::function<Bytes()> encoded;
        RgbaPicture expected;
        // For a PNG: the bit depth and colour type its header must declare (0: not a PNG).
        int png_depth = 0;
        int png_color_type = 0;
    } cases[] = {
        {"PNG", [&] { return encode(to_image(rgba, 3), ".png"); }, opaque(rgba), 8, 2},
        {"PNG with alpha", [&] { return encode(to_image(rgba, 4), ".png"); }, rgba, 8, 6},
        {"grey PNG", [&] { return encode(to_image(rgba, 1), ".png"); }, opaque(grey(rgba)), 8, 0},
        {"grey PNG with alpha", [&] { return encode(to_image(rgba, 2), ".png"); }, grey(rgba), 8,
         4},
        {"16-bit PNG with alpha",
         [&] {
             return encode((to_image(rgba, 4).cast(VIPS_FORMAT_USHORT) * 257)
                               .cast(VIPS_FORMAT_USHORT)
                               .copy(vips::VImage::option()->set("interpretation",
                                                                 VIPS_INTERPRETATION_RGB16)),
                           ".png");
         },
         rgba, 16, 6},
        {"lossless WebP", [&] { return encode(to_image(rgba, 3), ".webp[lossless]"); },
         opaque(rgba)},
        {"TIFF with alpha", [&] { return encode(to_image(rgba, 4), ".tif"); }, rgba},
        {"BMP",
         [&] {
             Picture picture(736, 533);
             for (std::int32_t y = 0; y < 533; ++y)
                 for (std::int32_t x = 0; x < 736; ++x) picture.set_pixel(x, y, rgba.color(x, y));
             return encode_bitmap(picture);
         },
         opaque(rgba)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes bytes = c.encoded();
        if (c.png_depth != 0) {
            ASSERT_EQ(bytes[24], c.png_depth) << "the PNG's bit depth";
            ASSERT_EQ(bytes[25], c.png_color_type) << "the PNG's colour type";
        }
        const LoadedPicture loaded = load(bytes);
        EXPECT_EQ(loaded.source, kFigureSize);
        EXPECT_EQ(loaded.placed, (Rect{0, 0, 736, 533}));
        EXPECT_EQ(first_difference(loaded.picture, c.expected), "");
    }
}

TEST(LoadPicture, SixteenBitChannelsComeDownToTheNearestEightBitValue) {
    // v / 257 rounded: 65280 is 254.01, which dropping the low byte would make 255.
    const std::uint16_t values[] = {0, 128, 129, 32767, 32896, 65279, 65280, 65535};
    const std::uint8_t expected[] = {0, 0, 1, 127, 128, 254, 254, 255};
    const vips::VImage deep =
        vips::VImage::new_from_memory(const_cast<std::uint16_t*>(values), sizeof values, 8, 1, 1,
                                      VIPS_FORMAT_USHORT)
            .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_GREY16));
    const LoadedPicture loaded = load(encode(deep, ".png"), Fit::kBackground);
    for (std::int32_t x = 0; x < 8; ++x) {
        SCOPED_TRACE(values[x]);
        EXPECT_EQ(loaded.picture.pixel(x, 0)[0], expected[x]);
        EXPECT_EQ(loaded.picture.pixel(x, 0)[2], expected[x]);
    }
}

TEST(LoadPicture, PaletteAndGifPicturesKeepTheirColors) {
    // Eight colours, well within a palette.
    RgbaPicture few(Size{200, 100});
    const Color colors[] = {rgb(255, 0, 0), rgb(0, 255, 0),     rgb(0, 0, 255),  rgb(250, 250, 0),
                            rgb(0, 0, 0),   rgb(255, 255, 255), rgb(90, 60, 30), rgb(10, 130, 200)};
    for (std::int32_t y = 0; y < few.height(); ++y)
        for (std::int32_t x = 0; x < few.width(); ++x)
            few.set(x, y, colors[(x / 7 + y / 5) % 8], 255);
    for (const char* format : {".png[palette,dither=0]", ".gif[dither=0]"}) {
        SCOPED_TRACE(format);
        const Bytes bytes = encode(to_image(few, 3), format);
        if (format[1] == 'p') {
            ASSERT_EQ(bytes[25], 3) << "not a palette PNG (its colour type)";
        }
        // As a background it keeps its size, so nothing is resampled.
        const LoadedPicture loaded = load(bytes, Fit::kBackground);
        EXPECT_EQ(first_difference(loaded.picture, few), "");
    }
}

TEST(LoadPicture, JpegTurnedUprightByItsOrientationTag) {
    // Stored 300 x 200, left half red and right half blue, with orientation 6 (turn a quarter
    // clockwise to show): upright it is 200 x 300, red above and blue below.
    const RgbaPicture stored = test_pictures::rectangle_on(Size{300, 200}, rgb(220, 0, 0), 255,
                                                           Rect{150, 0, 300, 200}, rgb(0, 0, 220));
    vips::VImage image = to_image(stored, 3).copy();
    image.set("orientation", 6);
    const LoadedPicture loaded = load(encode(image, ".jpg[Q=95]"));
    EXPECT_EQ(loaded.source, (Size{200, 300}));
    EXPECT_EQ(loaded.placed, (Rect{190, 0, 545, 533}));
    const auto near = [](Color c, Color expected) {
        return std::abs(int(red_of(c)) - int(red_of(expected))) < 24 &&
               std::abs(int(green_of(c)) - int(green_of(expected))) < 24 &&
               std::abs(int(blue_of(c)) - int(blue_of(expected))) < 24;
    };
    EXPECT_TRUE(near(loaded.picture.color(367, 100), rgb(220, 0, 0)));
    EXPECT_TRUE(near(loaded.picture.color(367, 430), rgb(0, 0, 220)));
}

TEST(LoadPicture, ABigPhotoIsShrunkWholeAndCentredOnATransparentBorder) {
    // 4000 x 3000, four quadrants of their own colour.
    RgbaPicture photo(Size{4000, 3000});
    for (std::int32_t y = 0; y < 3000; ++y)
        for (std::int32_t x = 0; x < 4000; ++x)
            photo.set(x, y,
                      x < 2000 ? (y < 1500 ? rgb(200, 40, 40) : rgb(40, 200, 40))
                               : (y < 1500 ? rgb(40, 40, 200) : rgb(200, 200, 40)),
                      255);
    const LoadedPicture loaded = load(encode(to_image(photo, 3), ".jpg[Q=90]"));
    EXPECT_EQ(loaded.source, (Size{4000, 3000}));
    EXPECT_EQ(loaded.placed, (Rect{12, 0, 723, 533}));
    const RgbaPicture& p = loaded.picture;
    EXPECT_EQ(p.size(), kFigureSize);
    for (const auto& [x, y, color] : {std::tuple{100, 100, rgb(200, 40, 40)},
                                      {100, 400, rgb(40, 200, 40)},
                                      {600, 100, rgb(40, 40, 200)},
                                      {600, 400, rgb(200, 200, 40)}}) {
        const Color c = p.color(x, y);
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        EXPECT_NEAR(int(red_of(c)), int(red_of(color)), 8);
        EXPECT_NEAR(int(green_of(c)), int(green_of(color)), 8);
        EXPECT_NEAR(int(blue_of(c)), int(blue_of(color)), 8);
        EXPECT_EQ(p.alpha(x, y), 255);
    }
    for (const std::int32_t x : {0, 11, 723, 735}) EXPECT_EQ(p.alpha(x, 200), 0) << x;
}

TEST(LoadPicture, AJpegAFewPixelsThickIsFittedLikeAnyOther) {
    // Shrunk while decoded, such a picture would have a side of no pixels.
    const struct {
        Size size;
        Rect placed;
    } cases[] = {
        {{3000, 1}, {0, 266, 736, 267}},
        {{2000, 3}, {0, 266, 736, 267}},
        {{1, 3000}, {367, 0, 368, 533}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.width) + " x " + std::to_string(c.size.height));
        const RgbaPicture strip =
            test_pictures::rectangle_on(c.size, rgb(40, 90, 200), 255, Rect{}, clBlack);
        const LoadedPicture loaded = load(encode(to_image(strip, 3), ".jpg[Q=95]"));
        EXPECT_EQ(loaded.source, c.size);
        EXPECT_EQ(loaded.placed, c.placed);
        const Color middle = loaded.picture.color((c.placed.left + c.placed.right) / 2,
                                                  (c.placed.top + c.placed.bottom) / 2);
        EXPECT_NEAR(int(blue_of(middle)), 200, 8);
    }
}

TEST(LoadPicture, ShrinkingAveragesRatherThanPicksPixels) {
    // A one-pixel checkerboard of black and white at twice the figure's size: picking every
    // other pixel would give black or white; a real shrink gives grey everywhere.
    RgbaPicture board(Size{1472, 1066});
    for (std::int32_t y = 0; y < board.height(); ++y)
        for (std::int32_t x = 0; x < board.width(); ++x)
            board.set(x, y, (x + y) % 2 ? clWhite : clBlack, 255);
    const LoadedPicture loaded = load(encode(to_image(board, 3), ".png"));
    EXPECT_EQ(loaded.placed, (Rect{0, 0, 736, 533}));
    int far_from_grey = 0;
    for (std::int32_t y = 2; y < 531; ++y)
        for (std::int32_t x = 2; x < 734; ++x)
            if (std::abs(int(red_of(loaded.picture.color(x, y))) - 128) > 8) ++far_from_grey;
    EXPECT_EQ(far_from_grey, 0);
}

TEST(LoadPicture, TransparentPixelsLendNoColorToAShrunkEdge) {
    // White figure on transparent black, at twice the size: the half-covered pixels of the
    // shrunk edge are half transparent and still white, not grey.
    const RgbaPicture cutout = test_pictures::rectangle_on(Size{1472, 1066}, clBlack, 0,
                                                           Rect{401, 0, 1472, 1066}, clWhite);
    const LoadedPicture loaded = load(encode(to_image(cutout, 4), ".png"));
    const std::uint8_t* edge = loaded.picture.pixel(200, 300);
    EXPECT_GT(edge[3], 64);
    EXPECT_LT(edge[3], 192);
    EXPECT_GE(edge[0], 250);
    EXPECT_EQ(loaded.picture.alpha(150, 300), 0);
    EXPECT_EQ(loaded.picture.alpha(300, 300), 255);
}

TEST(LoadPicture, CmykBecomesRgb) {
    // Cyan, magenta, yellow and black in the four channels: no ink at all on the left (paper
    // white), full magenta and yellow on the right (red).
    RgbaPicture cmyk(kFigureSize);
    for (std::int32_t y = 0; y < 533; ++y)
        for (std::int32_t x = 0; x < 736; ++x) cmyk.set(x, y, x < 368 ? 0 : rgb(0, 255, 255), 0);
    const vips::VImage image = to_image(cmyk, 4).copy(
        vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_CMYK));
    const LoadedPicture loaded = load(encode(image, ".jpg[Q=95]"));
    const Color paper = loaded.picture.color(100, 200);
    const Color red = loaded.picture.color(600, 200);
    EXPECT_GT(red_of(paper), 230u);
    EXPECT_GT(green_of(paper), 230u);
    EXPECT_GT(blue_of(paper), 230u);
    EXPECT_GT(red_of(red), 180u);
    EXPECT_LT(green_of(red), 80u);
    EXPECT_LT(blue_of(red), 80u);
    EXPECT_EQ(loaded.picture.alpha(600, 200), 255);
}

TEST(LoadPicture, BackgroundsKeepTheirSizeUpTo2048x1536) {
    const RgbaPicture small = test_pictures::noise(Size{1024, 700}, false);
    const LoadedPicture kept = load(encode(to_image(small, 3), ".png"), Fit::kBackground);
    EXPECT_EQ(first_difference(kept.picture, small), "");
    const LoadedPicture shrunk =
        load(encode(to_image(test_pictures::noise(Size{3000, 1000}, false), 3), ".jpg"),
             Fit::kBackground);
    EXPECT_EQ(shrunk.picture.size(), (Size{2048, 683}));
    EXPECT_EQ(shrunk.placed, (Rect{0, 0, 2048, 683}));
}

TEST(LoadPicture, WhatIsNoPictureOrADamagedOneIsRefusedWithItsReason) {
    const Bytes png = encode(to_image(test_pictures::noise(Size{300, 300}, false), 3), ".png");
    const Bytes jpeg = encode(to_image(test_pictures::noise(Size{300, 300}, false), 3), ".jpg");
    // A photo's plain areas take few bits: zeros in their place run out before the last block.
    const Bytes photo = encode(to_image(test_pictures::rectangle_on(Size{300, 300}, clBlue, 255,
                                                                    Rect{50, 80, 200, 250}, clRed),
                                        3),
                               ".jpg");
    const Bytes bmp = encode_bitmap(Picture(40, 30, clRed));
    const auto cut = [](const Bytes& bytes, std::size_t size) {
        return Bytes(bytes.begin(), bytes.begin() + std::ptrdiff_t(size));
    };
    Bytes scrambled = png;
    for (std::size_t i = 100; i < scrambled.size(); i += 7) scrambled[i] ^= 0x5A;
    const std::string text = "just some words\n";
    const struct {
        const char* what;
        Bytes bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "not a picture (the file is empty)"},
        {"text", Bytes(text.begin(), text.end()), "not a picture (not PNG, JPEG"},
        {"PNG cut short", cut(png, png.size() / 2), "damaged PNG picture ("},
        {"PNG scrambled", scrambled, "damaged PNG picture ("},
        {"PNG signature only", cut(png, 8), "damaged PNG picture ("},
        {"JPEG cut short", cut(jpeg, jpeg.size() / 2), "damaged JPEG picture ("},
        // The decoder reads these with a warning only, and fills what is missing with grey.
        {"JPEG cut at 30 % with its end marker", with_end_marker(cut(photo, photo.size() * 3 / 10)),
         "damaged JPEG picture ("},
        {"JPEG with its body zeroed", zeroed_body(photo), "damaged JPEG picture ("},
        {"JPEG header of 16384 x 16384 over 16 x 16 pixels",
         with_jpeg_size(encode(to_image(test_pictures::noise(Size{16, 16}, false), 3), ".jpg"),
                        16384, 16384),
         "damaged JPEG picture ("},
        {"BMP cut short", cut(bmp, 20), "damaged BMP picture (cut short)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string reason = refusal(c.bytes);
        EXPECT_EQ(reason.rfind(c.reason, 0), 0u) << reason;
        EXPECT_EQ(reason.find('\n'), std::string::npos) << reason;
    }
}

TEST(LoadPicture, PicturesADecoderWouldHoldWholeBeyondItsMemoryAreRefusedBeforeDecoding) {
    const RgbaPicture small = test_pictures::noise(Size{16, 16}, false);
    const vips::VImage rgb16 = to_image(small, 3);
    const struct {
        const char* what;
        Bytes bytes;
        const char* reason;
    } cases[] = {
        // A progressive JPEG keeps every coefficient of the picture, whatever the shrink.
        {"progressive JPEG",
         with_jpeg_size(encode(to_image(small, 3), ".jpg[interlace]"), 16384, 16384),
         "too large to read (a progressive JPEG of 16384 x 16384 pixels is decoded whole, in "
         "1536 MB; at most 384 MB)"},
        {"GIF", with_gif_size(encode(to_image(small, 3), ".gif"), 16000, 16000),
         "too large to read (a GIF of 16000 x 16000 pixels is decoded whole, in 1954 MB; at "
         "most 384 MB)"},
        // Read a band at a time, but too much to decode at full size in a few seconds.
        {"16-bit PNG with alpha", png_header(16384, 16384, 16, 6),
         "too large to read in time (16384 x 16384 pixels of 8 bytes: 2048 MB to decode; at most "
         "768 MB)"},
        {"TIFF of floating-point RGB",
         tiff_declaring(
             (rgb16.cast(VIPS_FORMAT_FLOAT) / 255)
                 .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB)),
             ".tif", 9000, 9000),
         "too large to read in time (9000 x 9000 pixels of 12 bytes: 927 MB to decode; at most "
         "768 MB)"},
        // A row of 4096 x 4096 tiles is decoded, kept and passed on: about three times 563 MB.
        {"TIFF in large tiles",
         tiff_declaring(rgb16, ".tif[tile,tile_width=4096,tile_height=4096]", 16000, 10000),
         "too large to read (a TIFF of 16000 x 10000 pixels in tiles of 4096 x 4096 is decoded a "
         "row of tiles at a time, in 563 MB; at most 384 MB)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(refusal(c.bytes), c.reason);
    }
    // Within the budget, a progressive JPEG loads.
    const LoadedPicture loaded = load(encode(to_image(small, 3), ".jpg[interlace]"));
    EXPECT_EQ(loaded.source, (Size{16, 16}));
}

TEST(LoadPicture, FloatingPointTiffsFrom0To1AreReadAs8BitValuesFrom0To255) {
    const RgbaPicture rgba = test_pictures::noise(Size{300, 200}, true, 5);
    for (const int bands : {1, 3, 4}) {
        SCOPED_TRACE(std::to_string(bands) + " bands");
        const vips::VImage image = to_image(rgba, bands);
        const vips::VImage floats =
            (image.cast(VIPS_FORMAT_FLOAT) / 255)
                .copy(vips::VImage::option()->set(
                    "interpretation",
                    bands == 1 ? VIPS_INTERPRETATION_B_W : VIPS_INTERPRETATION_sRGB));
        ASSERT_EQ(floats.format(), VIPS_FORMAT_FLOAT);
        const LoadedPicture loaded = load(encode(floats, ".tif"), Fit::kBackground);
        const RgbaPicture expected = bands == 1   ? opaque(grey(rgba))
                                     : bands == 3 ? opaque(rgba)
                                                  : rgba;
        EXPECT_EQ(first_difference(loaded.picture, expected), "");
    }
}

TEST(LoadPicture, AFileThatCannotBeReadIsNamedWithTheSystemsReason) {
    const test_support::ScratchFolder folder("vb-scene-import");
    std::filesystem::create_directory("a-folder.png");
    // No program writes to the FIFO: opening it must not wait for one.
    ASSERT_EQ(::mkfifo("a-fifo.png", 0644), 0);
    for (const auto& [name, reason] :
         {std::pair{"missing.png", "cannot be read (No such file or directory)"},
          std::pair{"a-folder.png", "cannot be read (Is a directory)"},
          std::pair{"a-fifo.png", "cannot be read (not a regular file)"}}) {
        try {
            load_picture(name, Fit::kFigure);
            ADD_FAILURE() << name << " loaded";
        } catch (const ImportError& error) {
            EXPECT_EQ(error.what(), std::string(name) + ": " + reason);
        }
    }
}

}  // namespace
}  // namespace vb::scene_import
