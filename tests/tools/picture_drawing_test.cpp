/*
 * Checks how the picture reaches the window, through both redraw_picture and start_marking_afresh.
 * Both load it from the current folder, so each test saves one in a scratch folder first. Both
 * must draw the same pixels; they differ in that starting afresh also clears the grid and sends
 * the cursor to (1, 1).
 */
#include "tools_fixture.h"

namespace vb::tools_test {
namespace {

// What the picture drawing leaves at window pixel (x, y): the picture's own pixel over columns
// 1..736 and rows 1..533 where the picture has that pixel, the window's background elsewhere.
Color drawn_pixel(const Picture& picture, std::int32_t x, std::int32_t y) {
    // The grid counts from 1 and the picture from 0, so the picture's column 0 and row 0 are not
    // shown. A 736-pixel-wide picture ends at column 735, which leaves column 736 as background.
    const bool over_grid = MaskGrid::in_grid(x, y);
    return over_grid && picture.contains(x, y) ? picture.pixel(x, y) : kFace;
}

TEST(PictureDrawing, CopiesThePictureOneToOneOverTheGridInOneTransfer) {
    struct Case {
        const char* what;
        std::int32_t width;
        std::int32_t height;
    };
    const Case cases[] = {
        {"a picture covering every cell", 737, 534},
        {"a 736 x 533 picture: column 736 and row 533 have no source pixel", 736, 533},
        {"a small picture", 100, 50},
        {"a picture larger than the window", 900, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        const Picture picture = tools_picture(c.width, c.height);
        save_bitmap_file(scene::kSecondFigurePicture, picture);
        for (bool afresh : {false, true}) {
            SCOPED_TRACE(afresh ? "start_marking_afresh" : "redraw_picture");
            LoggingCanvas canvas = tools_window();
            canvas.set_pen_color(clGreen);
            MaskGrid grid;
            MarkingState state;
            if (afresh)
                start_marking_afresh(canvas, grid, state);
            else
                redraw_picture(canvas);
            EXPECT_EQ(canvas.transfers, 1);
            EXPECT_EQ(canvas.pen_color(), clGreen);
            // Counting the wrong pixels gives one failure for a broken drawing instead of one for
            // each pixel.
            std::int32_t wrong = 0;
            for (std::int32_t y = 0; y < kWindowHeight; ++y)
                for (std::int32_t x = 0; x < kWindowWidth; ++x)
                    if (canvas.surface().pixel(x, y) != drawn_pixel(picture, x, y)) ++wrong;
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST(PictureDrawing, StartingAfreshClearsEveryCellAndMovesTheCursorRedrawingChangesNeither) {
    ScratchFolder folder;
    save_bitmap_file(scene::kSecondFigurePicture, tools_picture(736, 533));
    MaskGrid grid;
    grid.set_cell(1, 1, 1);
    grid.set_cell(736, 533, 1);
    grid.set_cell(300, 200, 2);
    grid.set_cell(301, 200, -1);
    const MaskGrid marked = grid;
    MarkingState state{Point{40, -3}, Point{7, 8}, Point{9, 10}};
    LoggingCanvas canvas = tools_window();

    // The redraw comes first, while there are still marks it could damage; starting afresh then
    // clears them, the 2 and the -1 included.
    redraw_picture(canvas);
    EXPECT_EQ(grid, marked);

    start_marking_afresh(canvas, grid, state);
    EXPECT_EQ(grid, MaskGrid());
    EXPECT_EQ(state.MaskCursor, (Point{1, 1}));
    EXPECT_EQ(state.RunStart, (Point{7, 8}));
    EXPECT_EQ(state.RunEnd, (Point{9, 10}));
}

TEST(PictureDrawing, ARedrawCoversTheDotsButNotTheControls) {
    ScratchFolder folder;
    const Picture picture = tools_picture(736, 533);
    save_bitmap_file(scene::kSecondFigurePicture, picture);
    LoggingCanvas canvas = tools_window();
    canvas.add_control(Rect{8, 428, 105, 453});
    MaskGrid grid;
    MarkingState state;
    start_marking_afresh(canvas, grid, state);
    // Starting afresh left the cursor at (1, 1), so this step puts the dot at (2, 1).
    move_mask_cursor(canvas, state, 1, 0);
    // Without a dot here the check after the redraw would prove nothing.
    ASSERT_EQ(canvas.surface().pixel(2, 1), clRed);
    redraw_picture(canvas);
    EXPECT_EQ(canvas.surface().pixel(2, 1), picture.pixel(2, 1));
    // This pixel lies inside the grid and the picture, so only the control can have kept it
    // unpainted.
    EXPECT_EQ(canvas.surface().pixel(50, 440), kFace);
}

}  // namespace
}  // namespace vb::tools_test
