/*
 * Checks export_cutout, which loads a picture from the current folder, copies the pixels chosen by
 * the grid onto the window and saves them as a 736 x 533 bitmap. Cell, window pixel and picture
 * pixel share the same coordinates. Each test therefore needs a scratch folder with the picture
 * saved in it before the export. The tests build the expected window and file from the source
 * picture, except for the refused export, which runs in a child process and is judged by its error
 * message and the files left behind.
 */
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/app_error.h"
#include "support/child_process.h"
#include "tools_fixture.h"

namespace vb::tools_test {
namespace {

// Both ends are included: block(10, 10, 11, 11) is four cells and block(10, 5, 20, 5) one row of
// eleven.
std::vector<CellValue> block(std::int32_t left, std::int32_t top, std::int32_t right,
                             std::int32_t bottom) {
    std::vector<CellValue> cells;
    for (std::int32_t x = left; x <= right; ++x)
        for (std::int32_t y = top; y <= bottom; ++y) cells.push_back(CellValue{x, y, 1});
    return cells;
}

TEST(CutoutExport, CopiesMarkedPixelsWhoseRightAndLowerNeighboursAreClosed) {
    struct Case {
        const char* what;
        std::vector<CellValue> cells;
        std::vector<Point> copied;  // window pixels that receive a copy
    };
    // A pixel is copied when its cell is exactly 1 and the cells to its right and below are not 0;
    // 2 and -1 close a neighbour but are not copied themselves. In the 2 x 2 block only (10, 10)
    // passes, as each other cell has a 0 to its right or below. Beyond column 736 and row 533 a
    // neighbour counts as closed, so (736, 533) passes alone.
    const Case cases[] = {
        {"every cell 0", {}, {}},
        {"a single cell", {{10, 10, 1}}, {}},
        {"a 2 x 2 block", block(10, 10, 11, 11), {{10, 10}}},
        {"a horizontal run over 0 cells", block(10, 5, 20, 5), {}},
        {"two rows", block(10, 5, 20, 6), row_of(10, 19, 5)},
        {"the top-left cell", block(1, 1, 2, 2), {{1, 1}}},
        {"column 736 over a mark", {{736, 100, 1}, {736, 101, 1}}, {{736, 100}}},
        {"row 533 left of a mark", {{100, 533, 1}, {101, 533, 1}}, {{100, 533}}},
        {"the last cell", {{736, 533, 1}}, {{736, 533}}},
        {"neighbours of 2", {{10, 10, 1}, {11, 10, 2}, {10, 11, 2}}, {{10, 10}}},
        {"neighbours of -1", {{30, 30, 1}, {31, 30, -1}, {30, 31, -1}}, {{30, 30}}},
        {"a cell of 2 among marks", {{20, 20, 2}, {21, 20, 1}, {20, 21, 1}, {21, 21, 1}}, {}},
        {"a right neighbour of 0 with a closed lower one", {{40, 40, 1}, {40, 41, 1}}, {}},
    };
    // Pixels count from 0, so column 736 and row 533 exist only in a picture of at least 737 x
    // 534.
    const Picture picture = tools_picture(737, 534);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        save_bitmap_file(scene::kSecondFigurePicture, picture);
        // The old content must be replaced even when no pixel is copied.
        write_file_bytes(scene::kCutoutFile, "an older export");
        MaskGrid grid;
        for (const CellValue& cell : c.cells) grid.set_cell(cell.x, cell.y, cell.value);
        LoggingCanvas canvas = tools_window();
        canvas.set_pen_color(clGreen);
        export_cutout(canvas, grid);
        EXPECT_LE(canvas.transfers, 1);
        EXPECT_EQ(canvas.pen_color(), clGreen);

        Picture window(kWindowWidth, kWindowHeight, kFace);
        Picture cutout(736, 533, clBlack);  // pixels without a copy stay black
        for (Point p : c.copied) {
            window.set_pixel(p.x, p.y, picture.pixel(p.x, p.y));
            // The file's columns end at 735 and its rows at 532, so a copy at (736, 100) appears
            // in the window but has no place in the file.
            if (cutout.contains(p.x, p.y)) cutout.set_pixel(p.x, p.y, picture.pixel(p.x, p.y));
        }
        EXPECT_TRUE(canvas.surface() == window);
        const Picture saved = load_bitmap_file(scene::kCutoutFile);
        EXPECT_EQ(saved.width(), 736);
        EXPECT_EQ(saved.height(), 533);
        EXPECT_TRUE(saved == cutout);
    }
}

TEST(CutoutExport, ASourcePictureWithoutColumn736OrRow533CopiesNothingThere) {
    ScratchFolder folder;
    const Picture picture = tools_picture(736, 533);
    save_bitmap_file(scene::kSecondFigurePicture, picture);
    MaskGrid grid;
    // All four cells pass the neighbour rule, since the grid's edge closes the outer sides. What
    // holds three of them back is the picture, whose last pixel is (735, 532).
    grid.set_cell(736, 533, 1);
    grid.set_cell(735, 532, 1);
    grid.set_cell(736, 532, 1);
    grid.set_cell(735, 533, 1);
    LoggingCanvas canvas = tools_window();
    export_cutout(canvas, grid);
    // (735, 532) is the block's top-left pixel; the other three have no source pixel or an open
    // neighbour.
    Picture window(kWindowWidth, kWindowHeight, kFace);
    window.set_pixel(735, 532, picture.pixel(735, 532));
    EXPECT_TRUE(canvas.surface() == window);
    Picture cutout(736, 533, clBlack);
    cutout.set_pixel(735, 532, picture.pixel(735, 532));
    EXPECT_TRUE(load_bitmap_file(scene::kCutoutFile) == cutout);
}

TEST(CutoutExport, AReadOnlyCutoutFileIsRefusedAndLeftUntouched) {
    ScratchFolder folder;
    const Picture picture = tools_picture(737, 534);
    save_bitmap_file(scene::kSecondFigurePicture, picture);
    write_file_bytes(scene::kCutoutFile, "an older export");
    ASSERT_EQ(::chmod(scene::kCutoutFile, 0444), 0);
    // The child's user must be able to read the picture, or the export would stop at the load and
    // never reach the cut-out file.
    ASSERT_EQ(::chmod(scene::kSecondFigurePicture, 0644), 0);
    // The folder is open to everybody: only the file's own mode may refuse the export.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
    MaskGrid grid;
    for (const CellValue& cell : block(10, 10, 11, 11)) grid.set_cell(cell.x, cell.y, 1);

    // Root ignores file modes, so the export runs as an unprivileged user in a child process.
    const test_support::ChildOutcome outcome =
        test_support::run_in_child(test_support::drop_privileges, [&] {
            LoggingCanvas canvas = tools_window();
            // The outcome comes back as a message, so the window is checked inside the child. A
            // missing cut-out throws a different text, which then fails the comparison with the
            // expected message.
            try {
                export_cutout(canvas, grid);
            } catch (const AppError&) {
                // The window already shows the cut-out when the file is refused.
                if (canvas.surface().pixel(10, 10) != picture.pixel(10, 10))
                    throw AppError("the window does not show the cut-out");
                throw;
            }
        });
    ASSERT_TRUE(outcome.ran) << "could not drop privileges";
    EXPECT_EQ(outcome.message, "Impossible de créer le fichier bouge.bmp");
    EXPECT_EQ(read_file_bytes(scene::kCutoutFile), "an older export");
    // entries() sorts its names, so the expected list must be in order too. A temporary file left
    // by the refused export would appear as an extra name.
    EXPECT_EQ(folder.entries(),
              (std::vector<std::string>{scene::kCutoutFile, scene::kSecondFigurePicture}));
}

}  // namespace
}  // namespace vb::tools_test
