#include "editor/brush.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "editor/cell_changes.h"
#include "editor_fixture.h"

namespace vb::editor {
namespace {

using editor_test::Art;
using editor_test::region;
using editor_test::show;

// A dab on cell (20, 20): the cells within half the diameter of its centre.
TEST(Brush, DabFootprints) {
    struct Case {
        std::int32_t diameter;
        Art footprint;  // cells (16, 16) .. (24, 24)
        std::int64_t cells;
    };
    const Case cases[] = {
        {1,
         {".........", ".........", ".........", ".........", "....#....", ".........", ".........",
          ".........", "........."},
         1},
        {2,
         {".........", ".........", ".........", "....#....", "...###...", "....#....", ".........",
          ".........", "........."},
         5},
        {3,
         {".........", ".........", ".........", "...###...", "...###...", "...###...", ".........",
          ".........", "........."},
         9},
        {9,
         {"..#####..", ".#######.", "#########", "#########", "#########", "#########", "#########",
          ".#######.", "..#####.."},
         69},
    };
    for (const Case& c : cases) {
        MaskGrid grid;
        const CellChanges changes = paint_dab(grid, Point{20, 20}, BrushShape(c.diameter), 1);
        EXPECT_EQ(region(grid, 16, 16, 9, 9), c.footprint)
            << "diameter " << c.diameter << show(region(grid, 16, 16, 9, 9));
        EXPECT_EQ(changes.marked_delta, c.cells) << "diameter " << c.diameter;
        EXPECT_EQ(count_marked(grid), c.cells) << "diameter " << c.diameter;
    }
}

TEST(Brush, DiameterIsKeptToItsRange) {
    EXPECT_EQ(BrushShape(0).diameter(), 1);
    EXPECT_EQ(BrushShape(-5).diameter(), 1);
    EXPECT_EQ(BrushShape(200).diameter(), 200);
    EXPECT_EQ(BrushShape(201).diameter(), 200);
    EXPECT_EQ(BrushShape(200).reach(), 100);
}

// The eraser writes 0 over everything, values from a file included; cells outside the dab keep
// theirs; the dab stops at the grid's edges.
TEST(Brush, EraserAndTheGridsEdges) {
    MaskGrid grid = editor_test::grid_of(1, 1, {"#####", "#2#-#", "#####", "#####", "##2##"});
    const CellChanges changes = paint_dab(grid, Point{1, 1}, BrushShape(5), 0);
    EXPECT_EQ(region(grid, 1, 1, 5, 5), (Art{"...##", "...-#", "..###", "#####", "##2##"}))
        << show(region(grid, 1, 1, 5, 5));
    EXPECT_EQ(changes.area, (Rect{1, 1, 4, 4}));
    EXPECT_EQ(changes.marked_delta, -7);

    MaskGrid corner;
    paint_dab(corner, Point{MaskGrid::kWidth, MaskGrid::kHeight}, BrushShape(3), 1);
    EXPECT_EQ(region(corner, MaskGrid::kWidth - 2, MaskGrid::kHeight - 2, 3, 3),
              (Art{"...", ".##", ".##"}));
    EXPECT_EQ(count_marked(corner), 4);
}

// A drag is a dab on every cell of the line between two motion events, however far apart.
TEST(Brush, FastDragLeavesNoGap) {
    struct Case {
        Point from, to;
        std::int32_t diameter;
    };
    const Case cases[] = {
        {{10, 10}, {200, 60}, 1},   // far faster than a one-cell brush
        {{300, 400}, {40, 20}, 3},  // up and to the left
        {{100, 100}, {100, 300}, 9}, {{5, 500}, {730, 30}, 2},
        {{-50, 20}, {60, 20}, 9},  // from outside the grid
    };
    for (const Case& c : cases) {
        MaskGrid stroke;
        paint_stroke(stroke, c.from, c.to, BrushShape(c.diameter), 1);
        // The same dabs one by one.
        MaskGrid dabs;
        const std::vector<Point> line = line_cells(c.from, c.to);
        for (const Point p : line) paint_dab(dabs, p, BrushShape(c.diameter), 1);
        EXPECT_TRUE(stroke == dabs)
            << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
        // The line itself is unbroken: each cell one step from the one before.
        for (std::size_t i = 1; i < line.size(); ++i) {
            EXPECT_LE(std::abs(line[i].x - line[i - 1].x), 1);
            EXPECT_LE(std::abs(line[i].y - line[i - 1].y), 1);
        }
        EXPECT_EQ(line.front(), c.from);
        EXPECT_EQ(line.back(), c.to);
        EXPECT_EQ(
            line.size(),
            std::size_t(std::max(std::abs(c.to.x - c.from.x), std::abs(c.to.y - c.from.y))) + 1);
    }
}

}  // namespace
}  // namespace vb::editor
