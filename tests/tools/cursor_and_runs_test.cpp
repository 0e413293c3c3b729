/*
 * Exercises the mask cursor and the runs it marks, by calling free functions on a MarkingState
 * that each case builds for itself. move_mask_cursor shifts the cursor and paints a dot,
 * save_run_start and set_run record the two ends of a run, and two jumps bring the cursor back to
 * those ends. The cursor may lie anywhere in the 32-bit range, while a run writes cells only in
 * columns 1..736 and rows 1..533. Expected grids and windows are compared whole, so a stray write
 * fails a case too.
 */
#include <limits>
#include <vector>

#include "tools_fixture.h"

namespace vb::tools_test {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(CursorMoves, MoveWithoutLimitsAndPaintOneRedDotAtTheCursor) {
    struct Case {
        const char* what;
        Point start;
        std::int32_t dx;
        std::int32_t dy;
        Point expected;
    };
    // The last two cases need coordinates that wrap: kMin + 10 - 38 is 28 below kMin, and since
    // one below kMin is kMax, the result is kMax - 27. Signed overflow is undefined in C++, so a
    // plain signed addition cannot be relied on for them.
    const Case cases[] = {
        {"Button7 before any start afresh", {0, 0}, 1, 0, {1, 0}},
        {"Button8", {5, 5}, -1, 0, {4, 5}},
        {"Button9 from (1, 1)", {1, 1}, 38, 0, {39, 1}},
        {"Button10 back", {39, 1}, -38, 0, {1, 1}},
        {"Button11", {1, 1}, 0, 1, {1, 2}},
        {"Button12", {1, 2}, 0, -1, {1, 1}},
        {"Button13", {1, 1}, 0, 38, {1, 39}},
        {"Button14", {1, 39}, 0, -38, {1, 1}},
        {"Button8 to column 0", {1, 1}, -1, 0, {0, 1}},
        {"off the window to the left", {0, 0}, -38, 0, {-38, 0}},
        {"off the window upwards", {0, 0}, 0, -1, {0, -1}},
        {"past the grid's corner", {736, 533}, 1, 0, {737, 533}},
        {"far past the window", {740, 10}, 38, 0, {778, 10}},
        {"up to the largest integer", {kMax - 38, 5}, 38, 0, {kMax, 5}},
        {"round the end of the integers", {kMax, 5}, 1, 0, {kMin, 5}},
        {"round the start of the integers", {5, kMin + 10}, 0, -38, {5, kMax - 27}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoggingCanvas canvas = tools_window();
        // The run's ends get values of their own, so a move that touched either would show.
        MarkingState state{c.start, Point{3, 4}, Point{5, 6}};
        move_mask_cursor(canvas, state, c.dx, c.dy);
        EXPECT_EQ(state.MaskCursor, c.expected);
        EXPECT_EQ(state.RunStart, (Point{3, 4}));
        EXPECT_EQ(state.RunEnd, (Point{5, 6}));
        EXPECT_EQ(canvas.pen_color(), clRed);
        // For a cursor off the window no pixel equals the expected point, so the whole window must
        // still be kFace. ASSERT ends the test at the first wrong pixel instead of reporting each
        // one.
        for (std::int32_t y = 0; y < kWindowHeight; ++y)
            for (std::int32_t x = 0; x < kWindowWidth; ++x)
                ASSERT_EQ(canvas.surface().pixel(x, y), (Point{x, y} == c.expected) ? clRed : kFace)
                    << x << ", " << y;
    }
}

// A move paints only where it arrives: the path (1, 1), (2, 1), (3, 1), (3, 2) leaves three dots
// and its starting pixel unpainted.
TEST(CursorMoves, EarlierDotsStay) {
    LoggingCanvas canvas = tools_window();
    MarkingState state{Point{1, 1}, {}, {}};
    move_mask_cursor(canvas, state, 1, 0);
    move_mask_cursor(canvas, state, 1, 0);
    move_mask_cursor(canvas, state, 0, 1);
    for (Point p : {Point{2, 1}, Point{3, 1}, Point{3, 2}})
        EXPECT_EQ(canvas.surface().pixel(p.x, p.y), clRed) << p.x << ", " << p.y;
    EXPECT_EQ(canvas.surface().pixel(1, 1), kFace);
}

TEST(Runs, SetCellsOnRunStartsRowFromItsXToTheCursorsXInsideTheGrid) {
    struct Case {
        const char* what;
        Point run_start;
        Point cursor;
        std::int32_t value;
        std::vector<Point> before;  // cells holding 1 before the run
        std::vector<Point> after;   // cells holding 1 after it
    };
    // Columns are clipped to the grid: -3..2 marks 1 and 2, and 733..740 stops at 736. A cursor
    // left of the start gives an empty run, not a reversed one. In the last case a loop over
    // unclipped columns would take over four billion steps and overflow a 32-bit counter past
    // kMax.
    const Case cases[] = {
        {"one cell", {5, 7}, {5, 7}, 1, {}, {{5, 7}}},
        {"four cells", {3, 4}, {6, 4}, 1, {}, row_of(3, 6, 4)},
        {"cursor moved down after the start", {3, 4}, {8, 20}, 1, {}, row_of(3, 8, 4)},
        {"cursor moved up after the start", {3, 4}, {5, 1}, 1, {}, row_of(3, 5, 4)},
        {"cursor 5 left of the start", {10, 3}, {5, 3}, 1, {}, {}},
        {"clearing with the cursor left of the start",
         {10, 3},
         {5, 3},
         0,
         row_of(5, 10, 3),
         row_of(5, 10, 3)},
        {"clearing", {3, 4}, {6, 4}, 0, row_of(1, 8, 4), {{1, 4}, {2, 4}, {7, 4}, {8, 4}}},
        {"from left of the grid", {-3, 5}, {2, 5}, 1, {}, row_of(1, 2, 5)},
        {"past the right edge", {733, 5}, {740, 5}, 1, {}, row_of(733, 736, 5)},
        {"right of the grid", {800, 5}, {900, 5}, 1, {}, {}},
        {"row 0", {1, 0}, {5, 0}, 1, {}, {}},
        {"row 534", {1, 534}, {5, 534}, 1, {}, {}},
        {"negative row", {1, -7}, {5, 3}, 1, {}, {}},
        {"across the whole integer range on the last row",
         {kMin, 533},
         {kMax, 533},
         1,
         {},
         row_of(1, 736, 533)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MaskGrid grid;
        grid.set_cell(400, 400, 2);  // a bystander that no run touches
        for (Point cell : c.before) grid.set_cell(cell.x, cell.y, 1);
        MaskGrid expected;
        expected.set_cell(400, 400, 2);
        for (Point cell : c.after) expected.set_cell(cell.x, cell.y, 1);
        MarkingState state{c.cursor, c.run_start, Point{99, 99}};
        set_run(state, grid, c.value);
        EXPECT_EQ(grid, expected);
        // The run's end is the cursor as it stands, neither clipped nor moved to the start's row,
        // even when no cell was written. The run from 733 to 740 ends at cell 736 but saves (740,
        // 5).
        EXPECT_EQ(state.RunEnd, c.cursor);
        EXPECT_EQ(state.MaskCursor, c.cursor);
        EXPECT_EQ(state.RunStart, c.run_start);
    }
}

// The jumps copy the saved point without checking it. In a fresh state that is (0, 0), which lies
// outside the grid.
TEST(Runs, CursorJumpsGoToTheSavedPointsEvenBeforeAnyRun) {
    MarkingState fresh_end{Point{7, 9}, {}, {}};
    cursor_to_run_end(fresh_end);
    EXPECT_EQ(fresh_end.MaskCursor, (Point{0, 0}));
    MarkingState fresh_start{Point{7, 9}, {}, {}};
    cursor_to_run_start(fresh_start);
    EXPECT_EQ(fresh_start.MaskCursor, (Point{0, 0}));

    // Save a start, walk on, set a run, then jump back and forth between its ends.
    MarkingState state{Point{12, 30}, {}, {}};
    MaskGrid grid;
    save_run_start(state);
    EXPECT_EQ(state.RunStart, (Point{12, 30}));
    // A row other than the start's makes the jumps prove that they restore y as well as x; the
    // cells themselves go into row 30.
    state.MaskCursor = Point{50, 31};
    set_run(state, grid, 1);
    cursor_to_run_start(state);
    EXPECT_EQ(state.MaskCursor, (Point{12, 30}));
    cursor_to_run_end(state);
    EXPECT_EQ(state.MaskCursor, (Point{50, 31}));
    EXPECT_EQ(state.RunEnd, (Point{50, 31}));
}

}  // namespace
}  // namespace vb::tools_test
