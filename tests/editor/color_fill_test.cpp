/*
 * Checks the connected and the everywhere colour fill on a 9 x 6 picture small enough to trace by
 * hand. Letters become pixels of fixed colours, a fill runs from a seed cell, and the grid is read
 * back as text and compared with the expected drawing. Cell (x, y) takes its colour from pixel (x,
 * y), so pixel row 0 and column 0 have no cell. Further tests pin the reported change and the
 * colour comparison.
 */
#include "editor/color_fill.h"

#include <gtest/gtest.h>

#include <map>

#include "editor/cell_changes.h"
#include "editor_fixture.h"

namespace vb::editor {
namespace {

using editor_test::Art;
using editor_test::region;
using editor_test::show;

// A picture drawn as letters, pixel (0, 0) first; each letter one colour.
Picture picture_of(const Art& art) {
    // The lookup with at() throws on a letter missing here, so a typo in a drawing cannot pass as
    // some default colour.
    const std::map<char, Color> colors{
        {'A', rgb(100, 100, 100)},  // the background
        {'B', rgb(110, 95, 105)},   // within 10 of A in every channel
        {'C', rgb(100, 100, 141)},  // 41 from A in blue only
        {'D', rgb(250, 10, 10)},    // far from everything
        {'X', rgb(100, 100, 100)},  // A's colour, on pixel row 0 and column 0, which have no cell
    };
    Picture p(std::int32_t(art[0].size()), std::int32_t(art.size()));
    for (std::size_t y = 0; y < art.size(); ++y)
        for (std::size_t x = 0; x < art[y].size(); ++x)
            p.set_pixel(std::int32_t(x), std::int32_t(y), colors.at(art[y][x]));
    return p;
}

// Cells (1, 1) .. (8, 5) stand for the picture's pixels below row 0 and right of column 0.
const Art kPicture{
    "XXXXXXXXX",  // pixel row 0
    "XDDDDDDDD",  // cells y = 1
    "XDAABDCDD", "XDABDDCAD", "XDDDDAAAD", "XDCDDDDDD",
};

TEST(ColorFill, ToleranceConnectivityAndTheWholePicture) {
    struct Case {
        const char* what;
        Point seed;
        std::int32_t tolerance;
        bool everywhere;
        std::int32_t value;
        Art expected;  // cells (1, 1) .. (8, 5), starting from a grid of 2s
    };
    // Seeds (2, 2) and (7, 3) are both A, in pools that D cells keep apart even at tolerance 41,
    // since D is 150 from A in red. The last two cases use tolerance 255, which any colour meets,
    // so only the seed can stop them: (20, 20) is a cell without a pixel, (0, 0) a pixel without a
    // cell.
    const Case cases[] = {
        {"exact colour, 4-connected: the B cells and the pool on the right stay out",
         {2, 2},
         0,
         false,
         1,
         {"22222222", "2##22222", "2#222222", "22222222", "22222222"}},
        {"within 10 takes in the B cells",
         {2, 2},
         10,
         false,
         1,
         {"22222222", "2###2222", "2##22222", "22222222", "22222222"}},
        {"exact colour in the pool on the right",
         {7, 3},
         0,
         false,
         1,
         {"22222222", "22222222", "222222#2", "2222###2", "22222222"}},
        {"within 41 takes in the C cells that touch the pool, not the one apart",
         {7, 3},
         41,
         false,
         1,
         {"22222222", "22222#22", "22222##2", "2222###2", "22222222"}},
        {"Shift: every cell of the colour, connected or not",
         {2, 2},
         0,
         true,
         1,
         {"22222222", "2##22222", "2#2222#2", "2222###2", "22222222"}},
        {"the right button clears",
         {7, 3},
         0,
         false,
         0,
         {"22222222", "22222222", "222222.2", "2222...2", "22222222"}},
        {"Shift on D: every D cell",
         {1, 1},
         0,
         true,
         1,
         {"########", "#222#2##", "#22##22#", "####222#", "#2######"}},
        {"a seed off the picture fills nothing",
         {20, 20},
         255,
         true,
         1,
         {"22222222", "22222222", "22222222", "22222222", "22222222"}},
        {"a seed outside the grid fills nothing",
         {0, 0},
         255,
         false,
         1,
         {"22222222", "22222222", "22222222", "22222222", "22222222"}},
    };
    const Picture picture = picture_of(kPicture);
    for (const Case& c : cases) {
        MaskGrid grid;
        // Starting from 2, an untouched cell differs both from one filled with 1 and from one
        // cleared to 0.
        std::fill(grid.cells().begin(), grid.cells().end(), 2);
        if (c.everywhere)
            fill_everywhere(grid, picture, c.seed, c.tolerance, c.value);
        else
            fill_connected(grid, picture, c.seed, c.tolerance, c.value);
        EXPECT_EQ(region(grid, 1, 1, 8, 5), c.expected) << c.what << show(region(grid, 1, 1, 8, 5));
        // Cells beyond the picture never take part.
        EXPECT_EQ(grid.cell(9, 1), 2) << c.what;
        // Pixels end at x = 8 and y = 5, so these two cells lie just past the right and bottom
        // edges.
        EXPECT_EQ(grid.cell(1, 6), 2) << c.what;
    }
}

TEST(ColorFill, ReportsWhatItChanged) {
    const Picture picture = picture_of(kPicture);
    MaskGrid grid = editor_test::grid_of(1, 1, {"........", ".#......"});
    const CellChanges changes = fill_connected(grid, picture, Point{2, 2}, 10, 1);
    // (2, 2) was marked already: (3, 2), (4, 2) and (2, 3), (3, 3) changed.
    EXPECT_EQ(changes.marked_delta, 4);
    // Right and bottom are exclusive: the changed cells span x 2 to 4 and y 2 to 3.
    EXPECT_EQ(changes.area, (Rect{2, 2, 5, 4}));
    EXPECT_TRUE(fill_connected(grid, picture, Point{2, 2}, 10, 1).empty());
}

TEST(ColorFill, ToleranceIsPerChannel) {
    EXPECT_TRUE(within_tolerance(rgb(10, 20, 30), rgb(42, 52, 62), 32));
    // Blue differs by 33, one too many. Above, all three channels differ by 32 and still pass,
    // because the differences are not summed.
    EXPECT_FALSE(within_tolerance(rgb(10, 20, 30), rgb(10, 20, 63), 32));
    EXPECT_TRUE(within_tolerance(rgb(255, 0, 255), rgb(0, 255, 0), 255));
    EXPECT_FALSE(within_tolerance(rgb(5, 5, 5), rgb(5, 6, 5), 0));
}

}  // namespace
}  // namespace vb::editor
