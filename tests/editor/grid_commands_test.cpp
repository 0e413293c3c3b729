/*
 * Checks the whole-grid commands by drawing a corner of the grid before and after each one. A
 * shared helper paints the first drawing, runs the command, compares the corner with the second
 * drawing, then holds the returned CellChanges against the real grid. Corners matter because cells
 * there have neighbours outside the grid, which shrink treats as marked. The last test uses
 * completely full and completely empty grids.
 */
#include "editor/grid_commands.h"

#include <gtest/gtest.h>

#include <functional>

#include "editor_fixture.h"

namespace vb::editor {
namespace {

using editor_test::Art;
using editor_test::grid_of;
using editor_test::region;
using editor_test::show;

constexpr std::int32_t kRight = MaskGrid::kWidth;
constexpr std::int32_t kBottom = MaskGrid::kHeight;

// Each case draws a 5 x 5 corner of the grid before and after; the rest of the grid is 0.
struct Case {
    const char* what;
    std::function<CellChanges(MaskGrid&)> command;
    bool bottom_right;  // the corner at (736, 533) instead of (1, 1)
    Art before;
    Art after;
};

void check(const Case& c) {
    // Four back from the last column gives five columns ending on it, 732 to 736; the rows run
    // from 529 to 533.
    const std::int32_t left = c.bottom_right ? kRight - 4 : 1;
    const std::int32_t top = c.bottom_right ? kBottom - 4 : 1;
    MaskGrid grid = grid_of(left, top, c.before);
    const MaskGrid before = grid;
    const std::int64_t marked_before = count_marked(grid);
    const CellChanges changes = c.command(grid);
    EXPECT_EQ(region(grid, left, top, 5, 5), c.after)
        << c.what << show(region(grid, left, top, 5, 5));
    // Only a 1 counts as marked: clearing a corner that holds two 1s, a 2 and a -1 must report -2.
    EXPECT_EQ(count_marked(grid) - marked_before, changes.marked_delta) << c.what;
    // Every changed cell lies in the area the command reports.
    for (std::int32_t x = 1; x <= kRight; ++x)
        for (std::int32_t y = 1; y <= kBottom; ++y)
            if (grid.cell(x, y) != before.cell(x, y) && !changes.area.contains(x, y)) {
                // One failure is enough; a wrong area could otherwise print a line for thousands
                // of cells.
                ADD_FAILURE() << c.what << ": (" << x << ", " << y << ") outside the area";
                return;
            }
}

TEST(GridCommands, GrowAndShrinkAtTheGridsEdges) {
    // Neighbours include diagonals, and only a 1 spreads. Shrink clears a 1 that has a neighbour
    // inside the grid other than 1: of the 3 x 3 block at the top left, column 3 and row 3 border
    // zeros, so 2 x 2 cells remain.
    const Case cases[] = {
        {"grow from the top-left cell",
         grow,
         false,
         {"#....", ".....", ".....", ".....", "....."},
         {"##...", "##...", ".....", ".....", "....."}},
        {"grow from the bottom-right cell",
         grow,
         true,
         {".....", ".....", ".....", ".....", "....#"},
         {".....", ".....", ".....", "...##", "...##"}},
        {"grow marks a 2 or a -1 next to a mark, and leaves one further away",
         grow,
         false,
         {".....", ".2...", "..#-.", ".....", "2...."},
         {".....", ".###.", ".###.", ".###.", "2...."}},
        {"shrink leaves the cells along the grid's edge: outside counts as marked",
         shrink,
         false,
         {"###..", "###..", "###..", ".....", "....."},
         {"##...", "##...", ".....", ".....", "....."}},
        {"shrink at the bottom-right corner",
         shrink,
         true,
         {".....", "..###", "..###", "..###", "..###"},
         {".....", ".....", "...##", "...##", "...##"}},
        {"shrink clears a mark beside a 2, and keeps the 2",
         shrink,
         false,
         {"####.", "####.", "##2#.", "####.", "....."},
         {"###..", "#....", "#.2..", ".....", "....."}},
        {"grow then shrink gives back a plain block",
         [](MaskGrid& g) {
             // Order matters: one mark grows to 9 and shrinks back to 1, while shrinking first
             // would erase it. The combined delta has to be +8 - 8 = 0 to match the unchanged
             // count.
             CellChanges c = grow(g);
             c.add(shrink(g));
             return c;
         },
         false,
         {".....", ".....", "..#..", ".....", "....."},
         {".....", ".....", "..#..", ".....", "....."}},
    };
    for (const Case& c : cases) check(c);
}

TEST(GridCommands, MarkClearAndInvert) {
    const Case cases[] = {
        {"invert: 1 to 0, everything else to 1",
         invert,
         false,
         {"#.2-.", ".....", ".....", ".....", "....."},
         {".####", "#####", "#####", "#####", "#####"}},
        {"mark all overwrites other values",
         [](MaskGrid& g) { return set_every_cell(g, 1); },
         false,
         {"#.2-.", ".....", ".....", ".....", "....."},
         {"#####", "#####", "#####", "#####", "#####"}},
        {"clear all overwrites other values",
         [](MaskGrid& g) { return set_every_cell(g, 0); },
         true,
         {"#.2-.", ".....", ".....", ".....", "....#"},
         {".....", ".....", ".....", ".....", "....."}},
    };
    for (const Case& c : cases) check(c);
}

TEST(GridCommands, FullGridsStayFullAndEmptyOnesEmpty) {
    MaskGrid full;
    std::fill(full.cells().begin(), full.cells().end(), 1);
    // With outside counted as marked, no cell here has an unmarked neighbour, so the border stays.
    EXPECT_TRUE(shrink(full).empty());
    EXPECT_EQ(count_marked(full), std::int64_t(MaskGrid::kCellCount));
    MaskGrid empty;
    EXPECT_TRUE(grow(empty).empty());
    // The grow above left this grid at 0, so every cell turns to 1 and the area must span the
    // whole grid.
    const CellChanges all = invert(empty);
    EXPECT_EQ(all.area, kWholeGrid);
    EXPECT_EQ(all.marked_delta, std::int64_t(MaskGrid::kCellCount));
}

}  // namespace
}  // namespace vb::editor
