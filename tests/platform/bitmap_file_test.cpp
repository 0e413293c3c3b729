/*
 * Checks saving and loading of bitmap files on disk against pictures made in memory by
 * varied_picture. A saved file is read back whole, or only in its top-left part, and compared with
 * its source. Reordering the rows of a saved file gives its top-down twin, so both row orders are
 * loaded. The last test hands a saved file to ImageMagick, so a mistake that saving and loading
 * share would still show.
 */
#include "platform/bitmap_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "bitmap_bytes.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"

namespace vb {
namespace {

using bitmap_test::varied_picture;

// The files go into a fresh folder, named by their full paths: the names are the callers'.
class BitmapFile : public ::testing::Test {
  protected:
    std::string path(const std::string& name) const { return (folder_.path() / name).string(); }

  private:
    test_support::ScratchFolder folder_{"vb-bitmap-file"};
};

TEST_F(BitmapFile, SavedPicturesLoadBackExactly) {
    // 13 pixels of 3 bytes make 39, so each stored row ends in one padding byte that loading must
    // skip.
    const Picture picture = varied_picture(13, 6);
    save_bitmap_file(path("round.bmp"), picture);
    EXPECT_EQ(load_bitmap_file(path("round.bmp")), picture);
}

TEST_F(BitmapFile, AnEmptyFileLoadsAsAnEmptyPicture) {
    test_support::write_file_bytes(path("empty.bmp"), "");
    // A 9 x 9 part is asked for, yet the result must stay 0 x 0 rather than be filled up to that
    // size.
    for (const Picture& picture :
         {load_bitmap_file(path("empty.bmp")), load_bitmap_top_left(path("empty.bmp"), 9, 9)}) {
        EXPECT_EQ(picture.width(), 0);
        EXPECT_EQ(picture.height(), 0);
    }
}

// Rows much wider than the part are read one by one, the others in one go; either way, in
// either row order, the part is the top-left of the picture.
TEST_F(BitmapFile, TheTopLeftPartOfWideAndNarrowPicturesInBothRowOrders) {
    for (const std::int32_t width : {40, 7000}) {
        const Picture picture = varied_picture(width, 30);
        save_bitmap_file(path("bottom-up.bmp"), picture);
        // The same rows stored top row first.
        bitmap_test::BitmapLayout layout;
        layout.width = width;
        layout.height = -30;
        const std::string saved = test_support::read_file_bytes(path("bottom-up.bmp"));
        const std::size_t stride = (std::size_t(width) * 3 + 3) / 4 * 4;
        // The saved file holds the bottom row first, after 54 bytes of headers, so its row 29 is
        // the picture's top row. Copying from 29 down to 0 puts the top row first, which the
        // negative height declares.
        for (std::int32_t r = 29; r >= 0; --r)
            layout.pixels.insert(layout.pixels.end(), saved.begin() + 54 + r * stride,
                                 saved.begin() + 54 + (r + 1) * stride);
        const std::vector<std::uint8_t> top_down = bitmap_test::bitmap_bytes(layout);
        test_support::write_file_bytes(
            path("top-down.bmp"),
            std::string_view(reinterpret_cast<const char*>(top_down.data()), top_down.size()));
        for (const char* name : {"bottom-up.bmp", "top-down.bmp"}) {
            SCOPED_TRACE(std::string(name) + ", " + std::to_string(width) + " wide");
            EXPECT_EQ(load_bitmap_file(path(name)), picture);
            // In the bottom-up file these 12 rows are the last stored, 18 to 29; in the top-down
            // one they are the first.
            const Picture part = load_bitmap_top_left(path(name), 25, 12);
            ASSERT_EQ(part.width(), 25);
            ASSERT_EQ(part.height(), 12);
            for (std::int32_t y = 0; y < 12; ++y)
                for (std::int32_t x = 0; x < 25; ++x)
                    EXPECT_EQ(part.pixel(x, y), picture.pixel(x, y)) << x << "," << y;
        }
    }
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
    const std::string samples = test_support::read_file_bytes(path("read.rgb"));
    // The rgb: output is bare samples, red, green, blue, without header or row padding: 105 bytes
    // here.
    ASSERT_EQ(samples.size(), std::size_t(7 * 5 * 3));
    // Plain char may be signed: a sample of 200 would otherwise turn negative.
    const auto sample = [&](std::size_t at) { return static_cast<unsigned char>(samples[at]); };
    for (std::int32_t y = 0; y < 5; ++y)
        for (std::int32_t x = 0; x < 7; ++x) {
            const std::size_t at = std::size_t(y * 7 + x) * 3;
            EXPECT_EQ(rgb(sample(at), sample(at + 1), sample(at + 2)), picture.pixel(x, y))
                << "(" << x << ", " << y << ")";
        }
}

}  // namespace
}  // namespace vb
