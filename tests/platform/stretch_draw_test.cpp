/*
 * Checks which source pixel MemoryCanvas::stretch_draw puts at each target position. One test
 * compares single rows with results written out by hand; the other compares whole surfaces with
 * expected_stretch, adding clipping and a control that must keep its pixels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/memory_canvas.h"
#include "support/coded_picture.h"
#include "support/expected_stretch.h"
#include "support/test_window.h"

namespace vb {
namespace {

using test_support::coded_picture;
using test_support::expected_stretch;
using test_support::kFace;

TEST(StretchDraw, EachTargetPixelTakesOneSourcePixelWrittenOut) {
    constexpr Color A = rgb(1, 0, 0), B = rgb(2, 0, 0), C = rgb(3, 0, 0), D = rgb(4, 0, 0),
                    E = rgb(5, 0, 0);
    struct Case {
        const char* name;
        std::vector<Color> source;  // one row
        std::int32_t dest_width;
        std::vector<Color> row;
    };
    // Target column x takes source column x * source width / target width, rounded down: for 5 to
    // 3, columns 0, 1, 2 give 0, 1, 3, hence A, B, D. Sampling at pixel centres would fail 5 to 2,
    // giving B first instead of A.
    const Case cases[] = {
        {"2 to 5", {A, B}, 5, {A, A, A, B, B}},    {"5 to 2", {A, B, C, D, E}, 2, {A, C}},
        {"5 to 3", {A, B, C, D, E}, 3, {A, B, D}}, {"3 to 7", {A, B, C}, 7, {A, A, A, B, B, C, C}},
        {"1 to 4", {C}, 4, {C, C, C, C}},
    };
    for (const Case& c : cases) {
        Picture source(static_cast<std::int32_t>(c.source.size()), 1);
        source.pixels().assign(c.source.begin(), c.source.end());
        MemoryCanvas canvas(8, 2, kFace);
        canvas.stretch_draw(Rect{0, 0, c.dest_width, 2}, source);
        // Runs past the target's width to see that the columns to its right stay untouched.
        for (std::int32_t x = 0; x < 8; ++x) {
            const Color want = x < c.dest_width ? c.row[std::size_t(x)] : kFace;
            EXPECT_EQ(canvas.surface().pixel(x, 0), want) << c.name << " x " << x;
            EXPECT_EQ(canvas.surface().pixel(x, 1), want) << c.name << " x " << x;
        }
    }
}

TEST(StretchDraw, EnlargesShrinksAndClipsLikeThePixelFormula) {
    struct Case {
        const char* name;
        std::int32_t picture_width, picture_height;
        Rect dest;
    };
    // Clipping must not shift the sampling: with the left edge at -3 and 12 columns for 2 pixels,
    // the second pixel starts at canvas column 3. The last case begins at column 12, just past the
    // canvas.
    const Case cases[] = {
        {"enlarged 2x2 from off the top-left", 2, 2, {-3, -5, 9, 11}},
        {"shrunk 9x7", 9, 7, {1, 1, 5, 4}},
        {"uneven 3x2 to 7x5", 3, 2, {2, 1, 9, 6}},
        {"larger than the canvas on every side", 5, 4, {-40, -30, 52, 41}},
        {"one pixel", 1, 1, {-1, -1, 20, 20}},
        {"wider than tall", 7, 2, {0, 3, 16, 4}},
        {"entirely off the canvas", 3, 3, {12, 0, 20, 8}},
    };
    for (const Case& c : cases) {
        MemoryCanvas canvas(12, 10, kFace);
        canvas.add_control(Rect{4, 8, 9, 10});  // a button along the bottom
        const Picture picture = coded_picture(c.picture_width, c.picture_height);
        // Copied before drawing, because pixels outside the target or under the control are
        // expected to keep these values.
        const Picture before = canvas.surface();
        canvas.stretch_draw(c.dest, picture);
        EXPECT_EQ(canvas.surface(), expected_stretch(before, canvas.controls(), picture, c.dest))
            << c.name;
    }
}

}  // namespace
}  // namespace vb
