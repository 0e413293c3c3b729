/*
 * Runs four operations against three unusable picture files, each pair with its own folder,
 * window, grid and state. The lambdas give the operations one signature so that a single loop can
 * drive them. After the expected AppError the loop compares everything an operation could have
 * changed, which pins down the steps that come before the load and those that come after it.
 */
#include <filesystem>
#include <functional>

#include "platform/app_error.h"
#include "tools_fixture.h"

namespace vb::tools_test {
namespace {

// Every operation that reads "moi_nu.bmp" stops at the load: nothing drawn, no cell changed, no
// file written. Starting afresh has already moved the cursor, and showing the marks has already
// turned the pen blue.
TEST(PictureFailures, StopEveryOperationAtTheLoad) {
    struct BadPicture {
        const char* what;
        const char* bytes;  // nullptr: no file at all
        // The length is kept apart because the bytes contain zeros: a string built from the
        // pointer alone would end after 3 of the 8 header bytes.
        std::size_t size;
        const char* message;
    };
    // Each file fails at a later point: at opening, at the missing BM signature, and after 8 bytes
    // of a 14-byte file header.
    const BadPicture pictures[] = {
        {"missing", nullptr, 0, "Impossible d'ouvrir le fichier moi_nu.bmp"},
        {"not a bitmap", "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00;", 20,
         "Image bitmap incorrecte"},
        {"ending inside its header", "BM\x36\x00\x00\x00\x00\x00", 8, "Erreur de lecture du flux"},
    };
    struct Operation {
        const char* name;
        std::function<void(Canvas&, MaskGrid&, MarkingState&)> run;
        Point cursor_after;
        Color pen_after;
    };
    const Point cursor{40, 50};
    const Operation operations[] = {
        {"start_marking_afresh",
         [](Canvas& c, MaskGrid& g, MarkingState& s) { start_marking_afresh(c, g, s); },
         {1, 1},
         clGreen},
        {"redraw_picture", [](Canvas& c, MaskGrid&, MarkingState&) { redraw_picture(c); }, cursor,
         clGreen},
        {"show_marks", [](Canvas& c, MaskGrid& g, MarkingState&) { show_marks(c, g); }, cursor,
         clBlue},
        {"export_cutout", [](Canvas& c, MaskGrid& g, MarkingState&) { export_cutout(c, g); },
         cursor, clGreen},
    };
    for (const BadPicture& p : pictures) {
        for (const Operation& op : operations) {
            SCOPED_TRACE(std::string(op.name) + ", picture " + p.what);
            ScratchFolder folder;
            if (p.bytes != nullptr)
                write_file_bytes(scene::kSecondFigurePicture, std::string(p.bytes, p.size));
            LoggingCanvas canvas = tools_window();
            canvas.set_pen_color(clGreen);
            MaskGrid grid;
            // A 2 x 2 block (it would be shown and exported) and a cell of 2.
            for (std::int32_t x = 5; x <= 6; ++x)
                for (std::int32_t y = 5; y <= 6; ++y) grid.set_cell(x, y, 1);
            grid.set_cell(9, 9, 2);
            // Starting afresh clears the grid when it succeeds, so an unchanged grid shows that
            // the clearing waits for the load.
            const MaskGrid before = grid;
            MarkingState state{cursor, Point{3, 4}, Point{5, 6}};
            try {
                op.run(canvas, grid, state);
                // ADD_FAILURE does not throw, so the checks below still run. An exception other
                // than AppError is not caught here and ends the test.
                ADD_FAILURE() << "no failure";
            } catch (const AppError& error) {
                EXPECT_STREQ(error.what(), p.message);
            }
            EXPECT_EQ(canvas.transfers, 0);
            EXPECT_EQ(grid, before);
            EXPECT_EQ(state.MaskCursor, op.cursor_after);
            EXPECT_EQ(state.RunStart, (Point{3, 4}));
            EXPECT_EQ(state.RunEnd, (Point{5, 6}));
            EXPECT_EQ(canvas.pen_color(), op.pen_after);
            EXPECT_FALSE(std::filesystem::exists(scene::kCutoutFile));
        }
    }
}

}  // namespace
}  // namespace vb::tools_test
