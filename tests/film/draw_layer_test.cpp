#include "film/draw_layer.h"

#include <gtest/gtest.h>

#include <random>

#include "film/layer_row.h"
#include "film_fixture.h"
#include "platform/app_error.h"
#include "platform/rounding.h"

namespace vb {
namespace {

using film_test::coded_color;
using film_test::coded_picture;
using film_test::decode_color;
using film_test::film_picture;
using film_test::kFace;

// The layer exactly as the film describes it: one single-pixel rectangle copy per marked cell,
// column i outer, row j inner.
void draw_layer_pixel_by_pixel(Canvas& canvas, const MaskGrid& mask, std::int32_t XStart,
                               std::int32_t XEnd, std::int32_t YBase, const Picture& rightward,
                               const Picture& other, double SwayX, double SwayY) {
    const Picture& picture = XEnd > XStart ? rightward : other;
    for (std::int32_t i = 1; i <= 735; ++i)
        for (std::int32_t j = 1; j <= 532; ++j) {
            if (mask.cell(i, j) != 1) continue;
            const double column = XStart + static_cast<double>((XEnd - XStart - 1) * (i - 1)) / 734;
            const std::int32_t x = round_half_even(column) + round_half_even(SwayX);
            const std::int32_t y = YBase + j + round_half_even(SwayY);
            canvas.copy_rect(Rect{x, y, x + 1, y + 1}, picture, Rect{i, j, i + 1, j + 1});
        }
}

MaskGrid filled_mask(std::int32_t value) {
    MaskGrid mask;
    std::fill(mask.cells().begin(), mask.cells().end(), value);
    return mask;
}

// Marked runs of different lengths with holes, and cells holding 2 and -1 among them.
MaskGrid patchy_mask() {
    MaskGrid mask;
    for (std::int32_t x = 1; x <= MaskGrid::kWidth; ++x)
        for (std::int32_t y = 1; y <= MaskGrid::kHeight; ++y) {
            std::int32_t v = 1;
            if ((x * 7 + y * 13) % 5 == 0) v = 0;
            if ((x + y) % 11 == 0) v = 2;
            if ((x * y) % 17 == 0) v = -1;
            mask.set_cell(x, y, v);
        }
    return mask;
}

// A quarter of the cells flipped at random over a disc: runs of every length, down to one cell.
MaskGrid ragged_mask() {
    MaskGrid mask;
    std::mt19937 random(7);
    for (std::int32_t x = 1; x <= MaskGrid::kWidth; ++x)
        for (std::int32_t y = 1; y <= MaskGrid::kHeight; ++y) {
            const bool inside = (x - 368) * (x - 368) + (y - 267) * (y - 267) < 250 * 250;
            mask.set_cell(x, y, inside != (random() % 4 == 0) ? 1 : 0);
        }
    return mask;
}

TEST(LayerColumns, WorkedExamples) {
    struct Case {
        std::int32_t XStart, XEnd, i, column;
    };
    const Case cases[] = {
        // 100 -> 300: column 368 lands on exactly 199.5, which goes to the even 200.
        {100, 300, 1, 100},
        {100, 300, 2, 100},
        {100, 300, 3, 101},
        {100, 300, 368, 200},
        {100, 300, 735, 299},
        // 300 -> 100: mirrored.
        {300, 100, 1, 300},
        {300, 100, 2, 300},
        {300, 100, 3, 299},
        {300, 100, 368, 200},
        {300, 100, 735, 99},
        // Equal ends: 368 gives exactly 99.5, which goes to 100; from 369 on it is 99.
        {100, 100, 1, 100},
        {100, 100, 368, 100},
        {100, 100, 369, 99},
        {100, 100, 735, 99},
        // XEnd = XStart + 1: every column on XStart.
        {100, 101, 1, 100},
        {100, 101, 368, 100},
        {100, 101, 735, 100},
        // Negative positions round half to even too: -17 - 0.5 goes to -18.
        {-17, -17, 368, -18},
        {-17, -17, 367, -17},
        // A span wider than the picture: 1499 / 734 per column.
        {0, 1500, 1, 0},
        {0, 1500, 2, 2},
        {0, 1500, 735, 1499},
    };
    for (const Case& c : cases)
        EXPECT_EQ(layer_columns(c.XStart, c.XEnd)[c.i - 1], c.column)
            << c.XStart << " -> " << c.XEnd << ", column " << c.i;
}

// DrawLayer against the layer drawn copy by copy, on windows with controls, over spans of every
// kind, with sways, and partly off the window.
TEST(DrawLayer, PaintsWhatTheCopiesOneByOnePaint) {
    struct Case {
        const char* what;
        std::int32_t XStart, XEnd, YBase;
        double SwayX, SwayY;
    };
    const Case cases[] = {
        {"rightwards 100 -> 300", 100, 300, 20, 0, 0},
        {"leftwards 300 -> 100", 300, 100, 20, 0, 0},
        {"equal ends", 100, 100, 20, 0, 0},
        {"XEnd = XStart + 1", 100, 101, 20, 0, 0},
        {"a span over 735 columns", -40, 1500, 20, 0, 0},
        {"leftwards over 735 columns", 900, -700, 20, 0, 0},
        {"above and left of the window", -50, 400, -17, -30.4, -12.6},
        {"below and right of the window", 500, 900, 300, 17.5, 2.5},
        {"swayed", 176, 722, -17, 123.5, -87.5},
    };
    const Picture rightward = film_picture(film_test::kFirstFigure);
    const Picture other = film_picture(film_test::kBack);
    const MaskGrid masks[] = {filled_mask(1), patchy_mask(), ragged_mask()};
    for (const MaskGrid& mask : masks) {
        for (const Case& c : cases) {
            MemoryCanvas canvas(800, 600, kFace), expected(800, 600, kFace);
            for (MemoryCanvas* m : {&canvas, &expected}) {
                m->add_control(Rect{216, 428, 313, 453});
                m->add_control(Rect{784, 0, 800, 600});
            }
            DrawLayer(canvas, LayerMask(mask), c.XStart, c.XEnd, c.YBase, rightward, other, c.SwayX,
                      c.SwayY);
            draw_layer_pixel_by_pixel(expected, mask, c.XStart, c.XEnd, c.YBase, rightward, other,
                                      c.SwayX, c.SwayY);
            EXPECT_TRUE(canvas.surface() == expected.surface()) << c.what;
        }
    }
}

TEST(DrawLayer, UsesTheRightwardPictureOnlyWhenTheSpanRunsRightwards) {
    struct Case {
        std::int32_t XStart, XEnd;
        unsigned tag;
    };
    const Case cases[] = {{100, 300, film_test::kFirstFigure}, {100, 101, film_test::kFirstFigure},
                          {300, 100, film_test::kBack},        {100, 100, film_test::kBack},
                          {-5, -6, film_test::kBack},          {-6, -5, film_test::kFirstFigure}};
    MaskGrid mask;
    mask.set_cell(368, 10, 1);
    const Picture rightward = film_picture(film_test::kFirstFigure);
    const Picture other = film_picture(film_test::kBack);
    for (const Case& c : cases) {
        MemoryCanvas canvas(400, 100, kFace);
        DrawLayer(canvas, LayerMask(mask), c.XStart + 50, c.XEnd + 50, 0, rightward, other, 0, 0);
        const std::int32_t x = layer_columns(c.XStart + 50, c.XEnd + 50)[367];
        const Color painted = canvas.surface().pixel(x, 10);
        EXPECT_EQ(painted, coded_color(368, 10, c.tag)) << c.XStart << " -> " << c.XEnd;
    }
}

TEST(DrawLayer, OnlyCellsHoldingExactlyOnePaint) {
    MaskGrid mask;
    const std::int32_t values[] = {1, 2, -1, 0, 1};
    for (std::int32_t k = 0; k < 5; ++k) mask.set_cell(10 + k, 5, values[k]);
    // Row 533 and column 736 are outside the layer even when marked.
    mask.set_cell(736, 5, 1);
    mask.set_cell(20, 533, 1);
    MemoryCanvas canvas(800, 600, kFace);
    const Picture picture = film_picture(film_test::kSecondFigure);
    // XStart = 0, XEnd = 735: column i lands on i - 1, row j on j.
    DrawLayer(canvas, LayerMask(mask), 0, 735, 0, picture, picture, 0, 0);
    std::int32_t painted = 0;
    for (std::int32_t y = 0; y < 600; ++y)
        for (std::int32_t x = 0; x < 800; ++x)
            if (canvas.surface().pixel(x, y) != kFace) ++painted;
    EXPECT_EQ(painted, 2);
    EXPECT_EQ(canvas.surface().pixel(9, 5), coded_color(10, 5, film_test::kSecondFigure));
    EXPECT_EQ(canvas.surface().pixel(13, 5), coded_color(14, 5, film_test::kSecondFigure));
}

TEST(DrawLayer, WhereColumnsCollideTheLastMarkedColumnStays) {
    // XEnd = XStart + 1 puts all 735 columns on XStart; row r marks columns 1 .. 700 - r.
    MaskGrid mask;
    for (std::int32_t r = 1; r <= 532; ++r)
        for (std::int32_t i = 1; i <= 700 - r; ++i) mask.set_cell(i, r, 1);
    MemoryCanvas canvas(300, 600, kFace);
    const Picture picture = film_picture(film_test::kFirstFigure);
    DrawLayer(canvas, LayerMask(mask), 100, 101, 0, picture, picture, 0, 0);
    for (std::int32_t r = 1; r <= 532; ++r) {
        const auto d = decode_color(canvas.surface().pixel(100, r));
        EXPECT_EQ(d.x, 700 - r) << r;
        EXPECT_EQ(d.y, r);
        EXPECT_EQ(canvas.surface().pixel(99, r), kFace);
        EXPECT_EQ(canvas.surface().pixel(101, r), kFace);
    }
}

TEST(DrawLayer, AWideSpanLeavesTheColumnsBetweenUntouched) {
    const MaskGrid mask = filled_mask(1);
    MemoryCanvas canvas(1600, 560, kFace);
    const Picture picture = film_picture(film_test::kFirstFigure);
    DrawLayer(canvas, LayerMask(mask), 0, 1500, 0, picture, picture, 0, 0);
    // Columns 1 and 2 land on 0 and 2: window column 1 keeps its colour.
    EXPECT_EQ(canvas.surface().pixel(0, 1), coded_color(1, 1, film_test::kFirstFigure));
    EXPECT_EQ(canvas.surface().pixel(1, 1), kFace);
    EXPECT_EQ(canvas.surface().pixel(2, 1), coded_color(2, 1, film_test::kFirstFigure));
    std::int32_t untouched = 0;
    for (std::int32_t x = 0; x <= 1499; ++x)
        if (canvas.surface().pixel(x, 200) == kFace) ++untouched;
    EXPECT_EQ(untouched, 1500 - 735);
}

TEST(DrawLayer, SwayIsRoundedHalfToEven) {
    struct Case {
        double sway;
        std::int32_t shift;
    };
    const Case cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.4999, 0}, {-1.274, -1}, {0.5, 0}};
    MaskGrid mask;
    mask.set_cell(1, 1, 1);
    const Picture picture = film_picture(film_test::kFirstFigure);
    for (const Case& c : cases) {
        MemoryCanvas canvas(100, 100, kFace);
        // Column 1 lands on XStart = 50, row 1 on YBase + 1 = 50.
        DrawLayer(canvas, LayerMask(mask), 50, 60, 49, picture, picture, c.sway, -c.sway);
        EXPECT_EQ(canvas.surface().pixel(50 + c.shift, 50 - c.shift),
                  coded_color(1, 1, film_test::kFirstFigure))
            << c.sway;
    }
}

// What the layer shows waits for `before_showing`, which runs once when something shows and not
// at all when nothing does; when it throws, the canvas stays as it was.
TEST(DrawLayer, ShowsItsPixelsOnlyOnceBeforeShowingLetsIt) {
    MaskGrid mask;
    mask.set_cell(10, 10, 1);
    mask.set_cell(20, 30, 1);
    const Picture picture = film_picture(film_test::kFirstFigure);
    test_support::LoggingCanvas canvas(100, 100, kFace);
    int calls = 0;
    DrawLayer(canvas, LayerMask(mask), 0, 735, 0, picture, picture, 0, 0, [&] {
        ++calls;
        EXPECT_EQ(canvas.transfers, 0);
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(canvas.transfers, 1);
    EXPECT_EQ(canvas.surface().pixel(9, 10), coded_color(10, 10, film_test::kFirstFigure));

    const Picture before = canvas.surface();
    EXPECT_THROW(DrawLayer(canvas, LayerMask(mask), 50, 785, 0, picture, picture, 0, 0,
                           [] { throw AppError("not now"); }),
                 AppError);
    EXPECT_TRUE(canvas.surface() == before);
    EXPECT_EQ(canvas.transfers, 1);
    // Wholly off the canvas: nothing to show, nothing asked.
    DrawLayer(canvas, LayerMask(mask), 500, 1235, 0, picture, picture, 0, 0, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
}

TEST(DrawLayer, PositionsOutsideASmallerPicturePaintNothing) {
    const MaskGrid mask = filled_mask(1);
    const Picture small = coded_picture(50, 30, film_test::kBack);
    MemoryCanvas canvas(800, 600, kFace);
    DrawLayer(canvas, LayerMask(mask), 0, 735, 0, small, small, 0, 0);
    for (std::int32_t y = 0; y < 600; ++y)
        for (std::int32_t x = 0; x < 800; ++x) {
            // Picture pixels 1..49 x 1..29 land on window (i - 1, j).
            const bool inside = x <= 48 && y >= 1 && y <= 29;
            EXPECT_EQ(canvas.surface().pixel(x, y),
                      inside ? coded_color(x + 1, y, film_test::kBack) : kFace)
                << x << "," << y;
            if (::testing::Test::HasFailure()) return;
        }
    // An empty picture paints nothing at all.
    MemoryCanvas blank(100, 100, kFace);
    DrawLayer(blank, LayerMask(mask), 0, 735, 0, Picture(), Picture(), 0, 0);
    EXPECT_TRUE(blank.surface() == MemoryCanvas(100, 100, kFace).surface());
}

// The row painter that goes eight window columns at once gives what one at a time gives, for
// rows of every length around its step, with columns that land nowhere, unmarked ones and several
// landing on one window column.
TEST(LayerRow, EightAtOnceMatchesOneAtATime) {
    std::mt19937 random(16);
    std::vector<std::uint16_t> last_marked(kLayerColumns + 2);
    std::vector<Color> source(kLayerColumns + 1);
    for (const std::int32_t count : {0, 1, 7, 8, 9, 15, 16, 17, 100, 696}) {
        SCOPED_TRACE(count);
        // Marks at random: last_marked[i] is the last marked column up to i.
        for (std::int32_t i = 1; i <= kLayerColumns; ++i)
            last_marked[i] = random() % 3 == 0 ? last_marked[i - 1] : std::uint16_t(i);
        for (Color& c : source) c = random() & 0xFFFFFF;
        // Window columns take one to three columns each, or none.
        std::vector<std::uint16_t> lowest(count), highest(count);
        std::uint16_t next = 1;
        for (std::int32_t d = 0; d < count; ++d) {
            const std::uint16_t landing = std::uint16_t(random() % 4);
            if (landing == 0 || next + landing - 1 > kLayerColumns) {
                lowest[d] = kLayerColumns + 1;
                highest[d] = 0;
                continue;
            }
            lowest[d] = next;
            highest[d] = std::uint16_t(next + landing - 1);
            next = std::uint16_t(next + landing);
        }
        std::vector<Color> row(count), expected(count);
        for (std::int32_t d = 0; d < count; ++d) row[d] = expected[d] = 0xA0000000u + d;
        paint_layer_row(lowest.data(), highest.data(), last_marked.data(), source.data(),
                        row.data(), count);
        paint_layer_row_portable(lowest.data(), highest.data(), last_marked.data(), source.data(),
                                 expected.data(), count);
        EXPECT_EQ(row, expected);
    }
}

}  // namespace
}  // namespace vb
