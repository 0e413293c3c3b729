/*
 * Checks which cells fill_polygon writes and what it reports in the CellChanges it returns. Small
 * outlines are compared with drawn 9 x 9 pictures, and larger or random ones with inside_or_on, a
 * slow second answer worked out for each cell centre. Both rest on the same rule: even-odd inside,
 * with centres lying exactly on an edge included. A last test fills with 0 to check clearing and
 * the sign of the count.
 */
#include "editor/polygon_fill.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <numeric>
#include <random>
#include <vector>

#include "editor/cell_changes.h"
#include "editor_fixture.h"

namespace vb::editor {
namespace {

using editor_test::Art;
using editor_test::region;
using editor_test::show;

TEST(PolygonFill, InsideRule) {
    struct Case {
        const char* what;
        std::vector<Point> vertices;
        Art expected;  // cells (1, 1) .. (9, 9)
    };
    // In the sloping triangle the edge from (9, 1) to (1, 5) moves two columns per row, so row 2
    // ends at x = 7 and row 3 at x = 5. The two-point line meets centres just at (2, 2), (4, 3),
    // (6, 4) and (8, 5), hence the gaps.
    const Case cases[] = {
        {"square: the clicked cells and the edges between them belong to it",
         {{2, 2}, {6, 2}, {6, 6}, {2, 6}},
         {".........", ".#####...", ".#####...", ".#####...", ".#####...", ".#####...", ".........",
          ".........", "........."}},
        {"concave L",
         {{2, 2}, {8, 2}, {8, 4}, {4, 4}, {4, 8}, {2, 8}},
         {".........", ".#######.", ".#######.", ".#######.", ".###.....", ".###.....", ".###.....",
          ".###.....", "........."}},
        {"figure-of-eight: two triangles meeting at (5, 5)",
         {{2, 2}, {8, 8}, {8, 2}, {2, 8}},
         {".........", ".#.....#.", ".##...##.", ".###.###.", ".#######.", ".###.###.", ".##...##.",
          ".#.....#.", "........."}},
        {"triangle with a sloping edge: centres beside the edge stay out",
         {{1, 1}, {9, 1}, {1, 5}},
         {"#########", "#######..", "#####....", "###......", "#........", ".........", ".........",
          ".........", "........."}},
        {"one point",
         {{5, 5}},
         {".........", ".........", ".........", ".........", "....#....", ".........", ".........",
          ".........", "........."}},
        {"two points: the cells on the line between them",
         {{2, 2}, {8, 5}},
         {".........", ".#.......", "...#.....", ".....#...", ".......#.", ".........", ".........",
          ".........", "........."}},
    };
    for (const Case& c : cases) {
        MaskGrid grid;
        fill_polygon(grid, c.vertices, 1);
        EXPECT_EQ(region(grid, 1, 1, 9, 9), c.expected) << c.what << show(region(grid, 1, 1, 9, 9));
        // The picture covers 81 cells. Comparing its '#' count with the count of the whole grid,
        // 25 for the square, also catches cells marked elsewhere.
        std::int64_t in_region = 0;
        for (const std::string& row : c.expected)
            in_region += std::count(row.begin(), row.end(), '#');
        EXPECT_EQ(count_marked(grid), in_region) << c.what << ": nothing beyond the region";
    }
}

// Whether the point (px, py) lies inside the polygon by the even-odd rule, counted with a ray to
// the right in exact integer arithmetic, or on one of its edges.
bool inside_or_on(const std::vector<Point>& v, std::int64_t px, std::int64_t py) {
    bool inside = false;
    for (std::size_t i = 0; i < v.size(); ++i) {
        // The modulo joins the last vertex to the first. A single point becomes an edge from
        // itself to itself, and two points an edge there and back.
        const Point a = v[i], b = v[(i + 1) % v.size()];
        const std::int64_t cross = (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
        // A zero cross product puts the point on the line through a and b, and the range checks
        // limit it to the stretch between them. This returns at once, whatever parity has been
        // counted so far.
        if (cross == 0 && px >= std::min(a.x, b.x) && px <= std::max(a.x, b.x) &&
            py >= std::min(a.y, b.y) && py <= std::max(a.y, b.y))
            return true;
        // A vertex at exactly py counts as not above, so an outline passing through it from one
        // side to the other is counted once. Horizontal edges fail the test, which keeps den from
        // being zero.
        if ((a.y > py) != (b.y > py)) {
            // The edge's x at height py, compared with px without dividing.
            const std::int64_t num = (b.x - a.x) * (py - a.y) + a.x * std::int64_t(b.y - a.y);
            const std::int64_t den = b.y - a.y;
            // Multiplying by a negative den turns the comparison round. For the edge (9, 1) to (1,
            // 5) at py = 2 and px = 5, num is 28 and px * den is 20; taken the other way they are
            // -28 and -20. Both give a crossing to the right, at x = 7.
            if (den > 0 ? num > px * den : num < px * den) inside = !inside;
        }
    }
    return inside;
}

// Star shapes and random outlines against a plain test of every cell's centre: a five-pointed
// star's middle is outside by the even-odd rule.
TEST(PolygonFill, AgreesWithATestOfEachCentre) {
    std::vector<std::vector<Point>> polygons{
        {{50, 10}, {80, 90}, {10, 40}, {90, 40}, {20, 90}},  // five-pointed star
        {{-20, -20}, {30, -5}, {760, 300}, {400, 560}},      // beyond the grid's edges
    };
    // The fixed seed repeats the same outlines on each run, so a reported polygon number can be
    // looked up again.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-10, 120);
    for (int k = 0; k < 20; ++k) {
        // Gives 3 to 10 vertices. Coordinates from -10 also put some of them outside the grid.
        std::vector<Point> p(std::size_t(3 + k % 8));
        for (Point& q : p) q = Point{coordinate(random), coordinate(random)};
        polygons.push_back(p);
    }
    for (const std::vector<Point>& p : polygons) {
        MaskGrid grid;
        const CellChanges changes = fill_polygon(grid, p, 1);
        std::int64_t expected = 0;
        bool agrees = true;
        // The break below leaves just the inner loop; testing agrees here ends the outer one, so a
        // wrong polygon reports a single cell.
        for (std::int32_t x = 1; x <= MaskGrid::kWidth && agrees; ++x)
            for (std::int32_t y = 1; y <= MaskGrid::kHeight; ++y) {
                const bool in = inside_or_on(p, x, y);
                expected += in;
                if (in != grid.marked(x, y)) {
                    // The index comes from the element's address, which works because p is a
                    // reference into polygons and not a copy.
                    ADD_FAILURE() << "polygon " << &p - polygons.data() << ": cell (" << x << ", "
                                  << y << ") " << (in ? "left out" : "taken in");
                    agrees = false;
                    break;
                }
            }
        // The grid started empty, so the change in marked cells must equal the number of centres
        // found inside.
        EXPECT_EQ(changes.marked_delta, expected);
    }
    MaskGrid star;
    fill_polygon(star, polygons[0], 1);
    EXPECT_FALSE(star.marked(50, 50)) << "the middle of the star";
    EXPECT_TRUE(star.marked(50, 20)) << "a point of the star";
}

TEST(PolygonFill, ClearsWithZero) {
    MaskGrid grid;
    std::fill(grid.cells().begin(), grid.cells().end(), 1);
    // A 2 does not count as marked. The fill covers nine cells but removes eight marks, hence the
    // -8 below.
    grid.set_cell(4, 4, 2);
    const CellChanges changes =
        fill_polygon(grid, std::vector<Point>{{3, 3}, {5, 3}, {5, 5}, {3, 5}}, 0);
    // The last two arguments are a size: five by five cells from (2, 2), a ring of untouched cells
    // around the cleared square.
    EXPECT_EQ(region(grid, 2, 2, 5, 5), (Art{"#####", "#...#", "#...#", "#...#", "#####"}));
    EXPECT_EQ(changes.marked_delta, -8);
    EXPECT_EQ(changes.area, (Rect{3, 3, 6, 6}));
}

}  // namespace
}  // namespace vb::editor
