#include "editor/auto_cutout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>

#include "cutout_pictures.h"

namespace vb::editor {
namespace {

using editor_test::ellipse;
using editor_test::Inside;
using editor_test::overlap;
using editor_test::picture_with;
using editor_test::textured;

std::int64_t marked_outside(const MaskGrid& grid, const Rect& area) {
    std::int64_t count = 0;
    for (std::int32_t x = 1; x <= MaskGrid::kWidth; ++x)
        for (std::int32_t y = 1; y <= MaskGrid::kHeight; ++y)
            count += grid.marked(x, y) && !area.contains(x, y);
    return count;
}

// Measured 0.99 and more on these (an ellipse at the picture's size and on a smaller picture,
// two ellipses that make a figure with a bay): 0.95 leaves room for GrabCut's small changes between
// versions of OpenCV.
TEST(AutoCutout, FindsATexturedFigureFromItsBox) {
    struct Case {
        const char* name;
        Inside figure;
        Rect box;
        std::int32_t width, height;
    };
    const Inside body = ellipse(330, 270, 150, 120), head = ellipse(470, 170, 70, 60);
    const Inside two = [&](std::int32_t x, std::int32_t y) { return body(x, y) || head(x, y); };
    const Case cases[] = {
        {"ellipse", ellipse(360, 270, 180, 140), Rect{170, 120, 552, 422}, 736, 533},
        {"ellipse on a smaller picture", ellipse(200, 150, 120, 90), Rect{70, 50, 330, 250}, 400,
         300},
        {"two ellipses", two, Rect{165, 100, 555, 400}, 736, 533},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Picture picture = picture_with(c.figure, c.width, c.height);
        AutoCutout cutout(picture);
        ASSERT_TRUE(cutout.can_search(c.box));
        const MaskGrid found = cutout.find(c.box, CutoutHints());
        EXPECT_GE(overlap(found, c.figure, picture), 0.95);
        EXPECT_EQ(marked_outside(found, c.box), 0);
    }
}

// The ellipse and, inside the box, a patch of the same cloth apart from it: found as figure too,
// until a stroke says it is background. The stroke crosses most of the patch's width and a few
// tenths of its height, and GrabCut spreads it over the rest (strokes of 40 x 8 and 40 x 16 cells
// left most of the patch once the picture was segmented finer; 44 x 20 and 50 x 16 took it all,
// this one is 50 x 20). A dab of "figure" on the ground next to the ellipse adds what it covers.
// Outside a few cells round each stroke's patch, nothing moves.
TEST(AutoCutout, StrokesChangeTheResultWhereTheySayAndOnlyThere) {
    const Inside body = ellipse(330, 270, 150, 120);
    const Inside patch = ellipse(560, 130, 30, 25);
    const Picture picture =
        picture_with([&](std::int32_t x, std::int32_t y) { return body(x, y) || patch(x, y); });
    const Rect box{150, 80, 620, 420};
    struct Case {
        const char* name;
        Inside part;     // what the stroke is about
        Inside stroked;  // the cells it hints
        CellHint hint;
        Rect around;  // the part and its neighbourhood
        std::int32_t expected;
    };
    const Case cases[] = {
        {"background over the patch", patch, ellipse(560, 130, 25, 10), CellHint::kBackground,
         Rect{520, 95, 600, 166}, 0},
        {"figure on the ground", ellipse(520, 300, 12, 12), ellipse(520, 300, 12, 12),
         CellHint::kFigure, Rect{490, 270, 550, 330}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutoCutout cutout(picture);
        CutoutHints hints;
        const MaskGrid before = cutout.find(box, hints);
        const Point middle{(c.around.left + c.around.right) / 2,
                           (c.around.top + c.around.bottom) / 2};
        ASSERT_NE(before.cell(middle.x, middle.y), c.expected) << "the picture shows no fault";
        for (std::int32_t x = c.around.left; x < c.around.right; ++x)
            for (std::int32_t y = c.around.top; y < c.around.bottom; ++y)
                if (c.stroked(x, y)) hints.set(x, y, c.hint);
        const MaskGrid after = cutout.find(box, hints);

        std::int64_t wrong_inside = 0, inside = 0, moved_outside = 0;
        for (std::int32_t x = 1; x <= MaskGrid::kWidth; ++x)
            for (std::int32_t y = 1; y <= MaskGrid::kHeight; ++y) {
                const bool near = c.around.contains(x, y);
                const bool in_part = near && c.part(x, y);
                inside += in_part;
                wrong_inside += in_part && after.cell(x, y) != c.expected;
                moved_outside += !near && after.cell(x, y) != before.cell(x, y);
            }
        EXPECT_LE(wrong_inside, inside / 50) << "of " << inside;
        EXPECT_EQ(moved_outside, 0);
    }
}

// Hints given with the first find are kept: a cell of the ground said to be figure is marked,
// one of the cloth said to be background is not.
TEST(AutoCutout, HintsOfTheFirstFindAreKept) {
    const Inside figure = ellipse(360, 270, 180, 140);
    const Picture picture = picture_with(figure);
    AutoCutout cutout(picture);
    CutoutHints hints;
    hints.set(200, 140, CellHint::kFigure);
    hints.set(360, 270, CellHint::kBackground);
    EXPECT_FALSE(hints.empty());
    const MaskGrid found = cutout.find(Rect{170, 120, 552, 422}, hints);
    EXPECT_EQ(found.cell(200, 140), 1);
    EXPECT_EQ(found.cell(360, 270), 0);
    EXPECT_EQ(found.cell(300, 270), 1);
}

TEST(AutoCutout, RefusesBoxesWithoutAreaOrOutsideThePicture) {
    const Picture picture = picture_with(ellipse(150, 100, 60, 40), 300, 200);
    AutoCutout cutout(picture);
    struct Case {
        const char* name;
        Rect box;
        bool searched;
    };
    const Case cases[] = {
        {"nothing", Rect{}, false},
        {"no width", Rect{50, 50, 50, 150}, false},
        {"no height", Rect{50, 50, 150, 50}, false},
        {"upside down", Rect{150, 150, 50, 50}, false},
        {"left of the grid", Rect{-100, 10, 1, 100}, false},
        {"right of the grid", Rect{737, 10, 900, 100}, false},
        {"below the picture's cells", Rect{10, 200, 200, 400}, false},
        {"a sliver of the picture", Rect{296, 10, 400, 100}, false},
        {"the whole picture", Rect{1, 1, 300, 200}, true},
        {"the whole grid and beyond", Rect{-50, -50, 1000, 1000}, true},
        {"part of the picture", Rect{60, 40, 240, 160}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cutout.can_search(c.box), c.searched);
        if (!c.searched) {
            EXPECT_EQ(cutout.find(c.box, CutoutHints()), MaskGrid());
        }
    }
}

// Pictures and hints that leave GrabCut little or nothing to tell apart: each gives a grid, marked
// only inside the box and the picture, that keeps its hints.
TEST(AutoCutout, FindsSomethingSoundInPicturesWithLittleToTellApart) {
    struct Case {
        const char* name;
        Picture picture;
        Rect box;
        CellHint hint;  // over the whole box, or kUnknown for none
    };
    const Picture flat(736, 533, rgb(90, 90, 90));
    const Picture striped = picture_with(ellipse(360, 270, 180, 140));
    const Case cases[] = {
        {"one flat colour", flat, Rect{100, 100, 400, 300}, CellHint::kUnknown},
        {"one flat colour, the whole picture", flat, Rect{1, 1, 737, 534}, CellHint::kUnknown},
        {"the smallest box", striped, Rect{300, 200, 308, 208}, CellHint::kUnknown},
        {"a box in a corner", striped, Rect{1, 1, 60, 40}, CellHint::kUnknown},
        {"a picture just larger than the box", picture_with(ellipse(6, 6, 3, 3), 12, 12),
         Rect{1, 1, 12, 12}, CellHint::kUnknown},
        {"all of the box said to be figure", striped, Rect{170, 120, 552, 422}, CellHint::kFigure},
        {"all of the box said to be background", striped, Rect{170, 120, 552, 422},
         CellHint::kBackground},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutoCutout cutout(c.picture);
        CutoutHints hints;
        if (c.hint != CellHint::kUnknown)
            for (std::int32_t x = c.box.left; x < c.box.right; ++x)
                for (std::int32_t y = c.box.top; y < c.box.bottom; ++y) hints.set(x, y, c.hint);
        ASSERT_TRUE(cutout.can_search(c.box));
        const Rect inside = c.box.intersect(Rect{1, 1, c.picture.width(), c.picture.height()});
        for (int round = 0; round < 2; ++round) {  // a first find, then the same as a stroke
            const MaskGrid found = cutout.find(c.box, hints);
            EXPECT_EQ(marked_outside(found, inside), 0);
            // Every cell of the box, or none of it.
            const std::int64_t expected =
                c.hint == CellHint::kFigure ? std::int64_t(inside.width()) * inside.height() : 0;
            if (c.hint != CellHint::kUnknown) {
                EXPECT_EQ(marked_outside(found, Rect{}), expected);
            }
        }
    }
}

// A find does not hang on what ran before it: on a figure whose colours are close to the ground's,
// where GrabCut's start decides much, the same box finds the same cells before and after other
// finds on another picture.
TEST(AutoCutout, FindsTheSameAgainWhateverRanBetween) {
    std::mt19937 random(11);
    const Inside figure = ellipse(360, 270, 180, 140);
    Picture close(736, 533);
    for (std::int32_t y = 0; y < close.height(); ++y)
        for (std::int32_t x = 0; x < close.width(); ++x)
            close.set_pixel(
                x, y, textured(figure(x, y) ? rgb(135, 110, 80) : rgb(100, 125, 75), random, 25));
    const Rect box{160, 110, 562, 432};
    const MaskGrid before = AutoCutout(close).find(box, CutoutHints());
    AutoCutout other(picture_with(ellipse(300, 200, 120, 100)));
    for (int round = 0; round < 3; ++round) other.find(Rect{150, 80, 450, 320}, CutoutHints());
    const MaskGrid after = AutoCutout(close).find(box, CutoutHints());
    EXPECT_GT(marked_outside(before, Rect{}), 0);
    EXPECT_TRUE(before.cells() == after.cells());
}

// A picture searched whole: a figure in its middle, one that reaches from near its top to near
// its bottom (past where the middle ends), one off to a side, one cut off by the bottom edge as a
// portrait is; each found whole, and nothing on the top, left or right rim. An area too small to
// look in finds nothing. Measured 0.99 and more.
TEST(AutoCutout, FindsTheFigureOfAWholePicture) {
    struct Case {
        const char* name;
        Inside figure;
        Rect area;
        std::int32_t width, height;
    };
    const Inside body = ellipse(368, 290, 90, 200), head = ellipse(368, 60, 40, 35);
    const Case cases[] = {
        {"in the middle", ellipse(368, 266, 200, 150), Rect{1, 1, 737, 534}, 736, 533},
        {"tall", [&](std::int32_t x, std::int32_t y) { return body(x, y) || head(x, y); },
         Rect{1, 1, 737, 534}, 736, 533},
        {"to a side", ellipse(200, 240, 110, 130), Rect{1, 1, 737, 534}, 736, 533},
        {"cut off by the bottom edge", ellipse(368, 480, 200, 330), Rect{1, 1, 737, 534}, 736, 533},
        {"a smaller picture placed in the grid", ellipse(300, 150, 80, 60), Rect{100, 1, 501, 301},
         500, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Picture picture = picture_with(c.figure, c.width, c.height);
        const MaskGrid found = AutoCutout(picture).find_in(c.area);
        EXPECT_GE(overlap(found, c.figure, picture), 0.95);
        const std::int32_t rim = std::min(c.area.width(), c.area.height()) / 40;
        const Rect inner{c.area.left + rim, c.area.top + rim, c.area.right - rim, c.area.bottom};
        EXPECT_EQ(marked_outside(found, inner), 0);
    }
    const Picture picture = picture_with(ellipse(150, 100, 60, 40), 300, 200);
    EXPECT_EQ(AutoCutout(picture).find_in(Rect{296, 10, 400, 100}), MaskGrid());
    EXPECT_EQ(AutoCutout(picture).find_in(Rect{}), MaskGrid());
}

TEST(CutoutHints, HoldOneHintACellInsideTheGridOnly) {
    CutoutHints hints;
    EXPECT_TRUE(hints.empty());
    hints.set(0, 5, CellHint::kFigure);
    hints.set(737, 5, CellHint::kFigure);
    EXPECT_TRUE(hints.empty());
    hints.set(736, 533, CellHint::kBackground);
    hints.set(1, 1, CellHint::kFigure);
    EXPECT_EQ(hints.hint(736, 533), CellHint::kBackground);
    EXPECT_EQ(hints.hint(1, 1), CellHint::kFigure);
    EXPECT_EQ(hints.hint(2, 1), CellHint::kUnknown);
    EXPECT_EQ(hints.hint(0, 0), CellHint::kUnknown);
    hints.clear();
    EXPECT_TRUE(hints.empty());
}

}  // namespace
}  // namespace vb::editor
