#include "scene_import/cutout.h"

#include <gtest/gtest.h>

#include "mask_difference.h"
#include "test_pictures.h"

namespace vb::scene_import {
namespace {

// The mask the film's rule gives: cell (x, y) marked exactly where pixel (x, y) of the picture
// (if it has one) is part of the figure.
template <class IsFigure>
MaskGrid expected_mask(Size size, IsFigure is_figure) {
    MaskGrid grid;
    for (std::int32_t x = 1; x <= MaskGrid::kWidth; ++x)
        for (std::int32_t y = 1; y <= MaskGrid::kHeight; ++y)
            if (x < size.width && y < size.height && is_figure(x, y)) grid.set_cell(x, y, 1);
    return grid;
}

TEST(MaskFromAlpha, MarksTheCellsOfPixelsWithAlphaFrom128CellByCell) {
    // Alpha runs through every value, so the threshold is crossed everywhere, also in pixel
    // column 0 and row 0 (no cells) and in column 735 and row 532 (the grid's last cells that
    // have a pixel).
    const RgbaPicture picture = test_pictures::noise(kFigureSize, true, 7);
    const MaskGrid mask = mask_from_alpha(picture);
    const MaskGrid expected = expected_mask(
        kFigureSize, [&](std::int32_t x, std::int32_t y) { return picture.alpha(x, y) >= 128; });
    EXPECT_EQ(first_difference(mask, expected), "");
    EXPECT_GT(marked_cells(mask), 0);
}

TEST(MaskFromAlpha, PixelColumnZeroAndRowZeroHaveNoCell) {
    RgbaPicture picture(kFigureSize);
    for (std::int32_t y = 0; y < picture.height(); ++y) picture.set(0, y, clWhite, 255);
    for (std::int32_t x = 0; x < picture.width(); ++x) picture.set(x, 0, clWhite, 255);
    EXPECT_EQ(marked_cells(mask_from_alpha(picture)), 0);
    // The pixel diagonally next to them is cell (1, 1).
    picture.set(1, 1, clWhite, 128);
    const MaskGrid mask = mask_from_alpha(picture);
    EXPECT_EQ(marked_cells(mask), 1);
    EXPECT_TRUE(mask.marked(1, 1));
}

TEST(MaskFromAlpha, CellsBeyondASmallerPictureStayUnmarked) {
    const Size small{100, 50};
    const RgbaPicture picture = test_pictures::rectangle_on(small, clWhite, 255, Rect{}, clWhite);
    const MaskGrid mask = mask_from_alpha(picture);
    EXPECT_EQ(marked_cells(mask), 99 * 49);
    EXPECT_TRUE(mask.marked(99, 49));
    EXPECT_FALSE(mask.marked(100, 49));
    EXPECT_FALSE(mask.marked(99, 50));
}

TEST(MaskFromKey, MarksTheCellsWhoseColorIsAwayFromTheKeyCellByCell) {
    const Color key = rgb(0, 200, 40);
    const int tolerance = 32;
    // Colours around the key in every channel, some within the tolerance, some beyond it.
    Picture picture(736, 533);
    for (std::int32_t y = 0; y < 533; ++y)
        for (std::int32_t x = 0; x < 736; ++x)
            picture.set_pixel(x, y, rgb((x * 7) % 40, 170 + (y * 3) % 60, 40 + (x + y) % 70 - 35));
    const MaskGrid mask = mask_from_key(picture, key, tolerance);
    const MaskGrid expected = expected_mask(kFigureSize, [&](std::int32_t x, std::int32_t y) {
        const Color c = picture.pixel(x, y);
        return std::abs(int(red_of(c)) - 0) > 32 || std::abs(int(green_of(c)) - 200) > 32 ||
               std::abs(int(blue_of(c)) - 40) > 32;
    });
    EXPECT_EQ(first_difference(mask, expected), "");
    EXPECT_GT(marked_cells(mask), 0);
    EXPECT_LT(marked_cells(mask), std::int64_t(MaskGrid::kCellCount) - 2000);
}

TEST(MaskFromKey, TheToleranceIsTheLargestDifferenceLeftOut) {
    const struct {
        Color color;
        int tolerance;
        bool marked;
    } cases[] = {
        {rgb(0, 255, 0), 32, false}, {rgb(32, 255, 0), 32, false},   {rgb(33, 255, 0), 32, true},
        {rgb(0, 222, 0), 32, true},  {rgb(0, 255, 32), 32, false},   {rgb(0, 255, 0), 0, false},
        {rgb(1, 255, 0), 0, true},   {rgb(255, 0, 255), 255, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.color) + " within " + std::to_string(c.tolerance));
        const Picture picture(3, 3, c.color);
        EXPECT_EQ(mask_from_key(picture, rgb(0, 255, 0), c.tolerance).marked(1, 1), c.marked);
    }
}

TEST(FlattenOnto, FigurePixelsKeepTheirColorsHiddenOnesTakeTheBackdrop) {
    // Alpha 128 to 254 is a soft edge the film draws: its colour stays, not mixed with the
    // backdrop into a fringe.
    const struct {
        std::uint8_t alpha;
        bool figure;
    } cases[] = {{255, true},  {254, true}, {200, true}, {128, true},
                 {127, false}, {1, false},  {0, false}};
    RgbaPicture picture(Size{7, 1});
    for (std::int32_t x = 0; x < 7; ++x) picture.set(x, 0, rgb(10, 20, 30 + x), cases[x].alpha);
    for (const Color backdrop : {rgb(0, 0, 0), rgb(200, 100, 50)}) {
        const Picture flat = flatten_onto(picture, backdrop);
        for (std::int32_t x = 0; x < 7; ++x) {
            SCOPED_TRACE(int(cases[x].alpha));
            EXPECT_EQ(flat.pixel(x, 0), cases[x].figure ? rgb(10, 20, 30 + x) : backdrop);
        }
    }
}

TEST(HasTransparency, LooksOnlyWithinTheArea) {
    RgbaPicture picture =
        test_pictures::rectangle_on(Size{10, 10}, clBlack, 0, Rect{2, 2, 8, 8}, clWhite);
    EXPECT_FALSE(has_transparency(picture, Rect{2, 2, 8, 8}));
    EXPECT_TRUE(has_transparency(picture, Rect{1, 2, 8, 8}));
    picture.set(7, 7, clWhite, 254);
    EXPECT_TRUE(has_transparency(picture, Rect{2, 2, 8, 8}));
}

}  // namespace
}  // namespace vb::scene_import
