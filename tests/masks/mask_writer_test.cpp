/*
 * Checks the text a mask grid is written as, and that the files hold what is needed to get the
 * grid back. The first tests format a grid in memory and look at the bytes. The MaskRoundTrip
 * tests write real files in a fresh current directory and read them through load_scene, which
 * needs both mask files, so a test that calls it writes both first.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "mask_folder_test.h"
#include "masks/mask_files.h"
#include "masks/scene_loading.h"
#include "scene/scene_files.h"
#include "support/file_bytes.h"

namespace vb {
namespace {

std::string text_of(const MaskGrid& grid) {
    const std::vector<std::uint8_t> text = format_mask_text(grid);
    return std::string(text.begin(), text.end());
}

TEST(MaskWriter, AFreshGridIsOneLineZeroPerCell) {
    const std::string text = text_of(MaskGrid());
    // 392,288 cells times 3 bytes: one digit, CR and LF.
    ASSERT_EQ(text.size(), 1176864u);
    for (std::size_t i = 0; i < text.size(); i += 3) ASSERT_EQ(text.substr(i, 3), "0\r\n") << i;
}

TEST(MaskWriter, AGridOfZerosAndOnesGivesThreeBytesPerCell) {
    MaskGrid grid;
    for (std::int32_t x = 1; x <= MaskGrid::kWidth; ++x)
        for (std::int32_t y = 1; y <= MaskGrid::kHeight; ++y)
            grid.set_cell(x, y, (x * 7 + y) % 3 == 0);
    // Fixes the first nine bytes compared below, whatever the pattern above gives these three
    // cells.
    grid.set_cell(1, 1, 0);
    grid.set_cell(1, 2, 1);
    grid.set_cell(1, 3, 0);
    const std::string text = text_of(grid);
    EXPECT_EQ(text.size(), 1176864u);
    EXPECT_EQ(text.substr(0, 9), std::string("\x30\x0d\x0a\x31\x0d\x0a\x30\x0d\x0a"));
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

TEST(MaskWriter, WritesEachValueInShortestDecimalOnItsLine) {
    struct Case {
        std::int32_t x, y, value;
        const char* line;
    };
    const Case cases[] = {
        {1, 1, 2, "2"},
        {1, 2, -1, "-1"},
        {1, 3, -7, "-7"},
        {1, 4, 10, "10"},
        {1, 533, 100, "100"},
        {2, 1, INT32_MIN, "-2147483648"},
        {2, 2, INT32_MAX, "2147483647"},
        {736, 533, -10, "-10"},
    };
    MaskGrid grid;
    for (const Case& c : cases) grid.set_cell(c.x, c.y, c.value);
    const std::string text = text_of(grid);

    // Split into lines; every line must end in CR LF.
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t crlf = text.find("\r\n", start);
        // Must end the test here: npos + 2 wraps round to 1, and the loop would start over without
        // end.
        ASSERT_NE(crlf, std::string::npos);
        lines.push_back(text.substr(start, crlf - start));
        start = crlf + 2;
    }
    ASSERT_EQ(lines.size(), MaskGrid::kCellCount);
    for (const Case& c : cases)
        EXPECT_EQ(lines[std::size_t(c.x - 1) * 533 + std::size_t(c.y - 1)], c.line) << c.line;
    // Looked up without the index formula: (1, 3) is the third line, and (1, 5), which no case
    // sets, stays 0.
    EXPECT_EQ(lines[2], "-7");
    EXPECT_EQ(lines[4], "0");
}

class MaskRoundTrip : public masks_test::MaskFolderTest {};

TEST_F(MaskRoundTrip, SaveThenLoadGivesThePrimaryMaskBack) {
    MaskGrid saved;
    std::mt19937 random(4);
    std::uniform_int_distribution<std::int32_t> any(INT32_MIN, INT32_MAX);
    // About a quarter of the cells get any 32-bit value, negative ones included; the others get 0
    // or 1 from the lowest bit.
    for (std::int32_t& cell : saved.cells())
        cell = any(random) % 4 == 0 ? any(random) : any(random) & 1;
    // Set after the random fill, so that both limits of the range are certain to be in the file.
    saved.set_cell(1, 1, -7);
    saved.set_cell(1, 2, INT32_MIN);
    saved.set_cell(736, 533, INT32_MAX);
    save_primary_mask(saved);
    write_mask_file(scene::kSecondaryMaskFile, MaskGrid());

    MaskGrid primary, secondary;
    MotionAmplitudes amplitudes;
    load_scene(primary, secondary, amplitudes);
    EXPECT_TRUE(primary == saved);
    EXPECT_EQ(primary.cell(1, 1), -7);
    EXPECT_TRUE(secondary == MaskGrid());

    // And saving what was loaded writes the same bytes again.
    const std::string first = test_support::read_file_bytes(scene::kPrimaryMaskFile);
    save_primary_mask(primary);
    EXPECT_TRUE(test_support::read_file_bytes(scene::kPrimaryMaskFile) == first)
        << "the second save wrote other bytes";
}

TEST_F(MaskRoundTrip, TheSecondaryFileLoadsIntoTheSecondaryMask) {
    // The marked cells (3, 4) and (4, 3) mirror each other and the values differ, so swapped files
    // or swapped axes would both show.
    MaskGrid primary_file, secondary_file;
    primary_file.set_cell(3, 4, 1);
    secondary_file.set_cell(4, 3, 2);
    secondary_file.set_cell(700, 500, -3);
    write_mask_file(scene::kPrimaryMaskFile, primary_file);
    write_mask_file(scene::kSecondaryMaskFile, secondary_file);

    MaskGrid primary, secondary;
    MotionAmplitudes amplitudes;
    load_scene(primary, secondary, amplitudes);
    EXPECT_TRUE(primary == primary_file);
    EXPECT_TRUE(secondary == secondary_file);
}

TEST_F(MaskRoundTrip, SaveReplacesALongerOldFileAndLeavesNothingElse) {
    // Longer than the 1,176,864 bytes of the new text, so a tail left from the old file would show
    // in the size.
    test_support::write_file_bytes(scene::kPrimaryMaskFile, std::string(3'000'000, '9'));
    MaskGrid grid;
    grid.set_cell(1, 1, 1);
    save_primary_mask(grid);
    const std::string text = test_support::read_file_bytes(scene::kPrimaryMaskFile);
    EXPECT_EQ(text.size(), 1176864u);
    EXPECT_EQ(text.substr(0, 6), "1\r\n0\r\n");
    EXPECT_EQ(folder_entries(), std::vector<std::string>{scene::kPrimaryMaskFile});
}

}  // namespace
}  // namespace vb
