/*
 * Drives show_marks and mark_at_mouse on a window held in memory, then compares the window's
 * pixels, its pen colour and the MaskGrid with what is expected. The pen colour is the state that
 * links the two calls: show_marks leaves it blue, while mark_at_mouse draws with the colour it
 * finds and leaves red behind. painted() turns the window into a list of points, so a dot too many
 * fails as surely as one missing.
 */
#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/memory_screen.h"
#include "tools_fixture.h"

namespace vb::tools_test {
namespace {

// Window pixels that differ from the background.
std::vector<Point> painted(const MemoryCanvas& canvas) {
    std::vector<Point> points;
    const Picture& s = canvas.surface();
    // Rows outside and columns inside give the points sorted by y, then by x; an expected list
    // must have that order too.
    for (std::int32_t y = 0; y < s.height(); ++y)
        for (std::int32_t x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) != kFace) points.push_back(Point{x, y});
    return points;
}

TEST(ShowMarks, PaintsABlueDotOnEveryCellEqualToOneAndLeavesThePenBlue) {
    struct Case {
        const char* what;
        std::vector<CellValue> cells;
        std::vector<Point> blue;  // in the order of the scan, column by column
    };
    const Case cases[] = {
        {"no mark", {}, {}},
        {"cells of 2 and -1 are no marks", {{5, 5, 2}, {6, 6, -1}}, {}},
        {"marks in the corners and beside other values",
         {{1, 1, 1}, {1, 533, 1}, {100, 200, 1}, {101, 200, 2}, {736, 1, 1}, {736, 533, 1}},
         {{1, 1}, {100, 200}, {736, 1}, {1, 533}, {736, 533}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        save_bitmap_file(scene::kSecondFigurePicture, tools_picture(737, 534));
        MaskGrid grid;
        for (const CellValue& cell : c.cells) grid.set_cell(cell.x, cell.y, cell.value);
        const MaskGrid before = grid;
        LoggingCanvas canvas = tools_window();
        show_marks(canvas, grid);
        EXPECT_EQ(canvas.pen_color(), clBlue);
        EXPECT_LE(canvas.transfers, 1);
        EXPECT_EQ(grid, before);
        std::vector<Point> expected = c.blue;
        // The last case becomes (1,1), (736,1), (100,200), (1,533), (736,533), the order in which
        // painted() reports the dots.
        std::sort(expected.begin(), expected.end(),
                  [](Point a, Point b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        EXPECT_EQ(painted(canvas), expected);
        for (Point p : expected) EXPECT_EQ(canvas.surface().pixel(p.x, p.y), clBlue);
    }
}

// The window at its usual place on a 1280 x 1024 screen, its client area starting at (206, 139).
struct WindowOnScreen {
    // The canvas must stay declared before the screen, which is built from it: members are
    // initialised in the order of declaration.
    LoggingCanvas canvas = tools_window();
    MemoryScreen screen{canvas, Rect{202, 116, 898, 596}, Point{206, 139}, clBlack, clWhite};
};

// The client area starts at (206, 139), yet no offset is taken off: a mouse at (250, 200) gives
// pixel (250, 200), not (44, 61). The window's pixels run from 0 to 759 and 0 to 559, the grid's
// cells from 1 to 736 and 1 to 533, so (0, 0) is painted without being marked.
TEST(MouseMarking, UsesTheScreenPositionUnchangedAsPixelAndCell) {
    struct Case {
        const char* what;
        Point mouse;
        bool painted;  // the window has that pixel
        bool marked;   // the grid has that cell
    };
    const Case cases[] = {
        {"inside the grid, not under the mouse", {250, 200}, true, true},
        {"the grid's last cell", {736, 533}, true, true},
        {"the screen's corner", {0, 0}, true, false},
        {"row 0", {10, 0}, true, false},
        {"right of the grid", {737, 5}, true, false},
        {"below the grid", {5, 534}, true, false},
        {"far off the window", {1000, 900}, false, false},
        {"left of the screen", {-4, 7}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowOnScreen window;
        window.screen.set_pointer(c.mouse);
        window.canvas.set_pen_color(clGreen);  // whatever an earlier operation left
        MaskGrid grid;
        // A cell of another value, away from the mouse, has to come through unchanged.
        grid.set_cell(300, 300, 2);
        MaskGrid expected = grid;
        if (c.marked) expected.set_cell(c.mouse.x, c.mouse.y, 1);
        mark_at_mouse(window.canvas, window.screen, grid, 0);
        EXPECT_EQ(grid, expected);
        EXPECT_EQ(window.canvas.pen_color(), clRed);
        EXPECT_EQ(painted(window.canvas),
                  c.painted ? std::vector<Point>{c.mouse} : std::vector<Point>{});
        if (c.painted) {
            EXPECT_EQ(window.canvas.surface().pixel(c.mouse.x, c.mouse.y), clGreen);
        }
    }
}

// The grid is empty, so show_marks draws no dot but still sets the pen to blue; the mark at (30,
// 40) uses that blue, the one at (31, 40) the red left by the first.
TEST(MouseMarking, TakesThePenColorShowMarksLeftThenTurnsItRed) {
    ScratchFolder folder;
    WindowOnScreen window;
    LoggingCanvas& canvas = window.canvas;
    MaskGrid grid;
    save_bitmap_file(scene::kSecondFigurePicture, tools_picture(736, 533));
    show_marks(canvas, grid);
    window.screen.set_pointer(Point{30, 40});
    mark_at_mouse(canvas, window.screen, grid, 0);
    EXPECT_EQ(canvas.surface().pixel(30, 40), clBlue);
    EXPECT_EQ(canvas.pen_color(), clRed);
    window.screen.set_pointer(Point{31, 40});
    mark_at_mouse(canvas, window.screen, grid, 0);
    EXPECT_EQ(canvas.surface().pixel(31, 40), clRed);
    EXPECT_TRUE(grid.marked(30, 40));
    EXPECT_TRUE(grid.marked(31, 40));
}

TEST(MouseMarking, TheFullDelayReallyCountsDown) {
    WindowOnScreen window;
    MaskGrid grid;
    window.screen.set_pointer(Point{12, 13});
    const auto start = std::chrono::steady_clock::now();
    // Without a last argument the default count runs in full; the other tests pass 0 instead.
    mark_at_mouse(window.canvas, window.screen, grid);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(grid.marked(12, 13));
    // A thousand million decrements of a counter in memory cannot be done in a tenth of a second
    // on any machine: a shorter wait means the count was dropped.
    EXPECT_GE(elapsed, std::chrono::milliseconds(100));
}

}  // namespace
}  // namespace vb::tools_test
