/*
 * Drives a MaskEditor over two grids and two plain pictures in a scratch folder, and checks what
 * its actions leave in the grids, the composed image, the notice, the undo history and the files.
 * The editor works on the fixture's own grids, so a test can read results straight from them or
 * change them without going through the editor. After a picture file or a grid is changed that
 * way, the tests call reload_picture or take_outside_changes before they look at the editor again.
 * The last test runs its editor in a child process, where an address-space limit is set first.
 */
#include "editor/mask_editor.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "editor/view_image.h"
#include "platform/app_error.h"
#include "platform/bitmap_file.h"
#include "scene/scene_files.h"
#include "support/child_process.h"
#include "support/file_bytes.h"
#include "support/large_rle_bitmap.h"
#include "support/scratch_folder.h"

namespace vb::editor {
namespace {

using test_support::ScratchFolder;

// The fill goes by colour, so figure and background must differ. The exact values also return in
// the expected tint and in the status text.
constexpr Color kBackground = rgb(236, 232, 224);
constexpr Color kFigure = rgb(40, 60, 200);

// A figure: a block of one colour on a plain background, at pixels [left, right) x [top, bottom).
Picture figure(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    // Pixels run 0 .. 735 by 0 .. 532 while cells run 1 .. 736 by 1 .. 533, so the last column and
    // row of cells have no pixel; the status test relies on this.
    Picture p(736, 533, kBackground);
    for (std::int32_t y = top; y < bottom; ++y)
        for (std::int32_t x = left; x < right; ++x) p.set_pixel(x, y, kFigure);
    return p;
}

class MaskEditorTest : public ::testing::Test {
  protected:
    // folder_ is a member and so exists before this body runs, which lets the relative names land
    // in the scratch folder. The two figures do not overlap: (150, 150) is figure in the primary
    // grid's picture and background in the secondary's, which shows which one is displayed.
    MaskEditorTest() {
        save_bitmap_file(scene::kSecondFigurePicture, figure(100, 100, 200, 300));
        save_bitmap_file(scene::kFirstFigurePicture, figure(400, 50, 450, 60));
    }
    ScratchFolder folder_{"vb-editor-test"};
    MaskGrid primary_;
    MaskGrid secondary_;
};

TEST_F(MaskEditorTest, ToolsOnTheChosenGrid) {
    MaskEditor editor(primary_, secondary_);
    EXPECT_EQ(editor.notice(), "");
    EXPECT_STREQ(editor.picture_name(), "moi_nu.bmp");

    editor.set_tool(Tool::kFill);
    Rect changed = editor.press(Point{150, 150}, false, false);
    editor.release();
    EXPECT_EQ(changed, (Rect{100, 100, 200, 300})) << "the figure's pixels";
    EXPECT_EQ(editor.document().marked_count(), 100 * 200);
    // A marked pixel is the average of the picture and (40, 220, 40): here (40, 140, 120).
    EXPECT_EQ(editor.image().pixel(150, 150), rgb((40 + 40) / 2, (60 + 220) / 2, (200 + 40) / 2));

    // The right button with the brush clears; a stroke is one step.
    editor.set_tool(Tool::kBrush);
    editor.press(Point{150, 120}, true, false);
    editor.drag(Point{150, 200});
    editor.drag(Point{151, 260});
    editor.release();
    // (150, 180) was not a point of the stroke; it lies between the press at y = 120 and the first
    // drag to y = 200, so the stroke must cover the way between them.
    EXPECT_FALSE(primary_.marked(150, 180));
    // One undo has to take back the press and both drags, bringing the count to 20000 again.
    editor.undo();
    EXPECT_TRUE(primary_.marked(150, 180));
    EXPECT_EQ(editor.document().marked_count(), 100 * 200);

    // A polygon begun with the right button clears; Enter closes it.
    editor.set_tool(Tool::kPolygon);
    // Just the first corner is pressed with the right button. The three left presses after it must
    // not turn clearing into marking.
    for (const Point p : {Point{90, 90}, Point{120, 90}, Point{120, 120}, Point{90, 120}})
        editor.press(p, p.x == 90 && p.y == 90, false);
    EXPECT_EQ(editor.polygon().size(), 4u);
    editor.close_polygon(false);
    EXPECT_TRUE(editor.polygon().empty());
    EXPECT_FALSE(primary_.marked(110, 110));
    EXPECT_TRUE(primary_.marked(121, 121));
    // Cells 100 .. 120 of the figure, edges included.
    EXPECT_EQ(editor.document().marked_count(), 100 * 200 - 21 * 21);

    // The other grid has its own picture, its own history, and the image follows it.
    editor.choose_grid(GridChoice::kSecondary);
    EXPECT_STREQ(editor.picture_name(), "tresbellenueblonde.bmp");
    EXPECT_FALSE(editor.document().can_undo());
    // The same pixel showed the tinted figure before the switch; the secondary picture is plain
    // background there.
    EXPECT_EQ(editor.image().pixel(150, 150), kBackground);
    editor.set_tool(Tool::kFill);
    editor.press(Point{420, 55}, false, true);
    EXPECT_EQ(editor.document().marked_count(), 50 * 10);
    EXPECT_EQ(primary_.cell(420, 55), 0);
    editor.choose_grid(GridChoice::kPrimary);
    // Switching away and back must keep the primary grid's undo steps.
    EXPECT_TRUE(editor.document().can_undo());
    EXPECT_TRUE(editor.unsaved());
}

TEST_F(MaskEditorTest, BackPictureAndMissingPicture) {
    MaskEditor editor(primary_, secondary_);
    // The fixture writes no back picture, so this load fails and the editor falls back to the
    // neutral colour.
    editor.show_back(true);
    EXPECT_STREQ(editor.picture_name(), "dos.bmp");
    EXPECT_EQ(editor.notice(),
              "Impossible d'ouvrir le fichier dos.bmp ; la grille est montrée sur un fond neutre.");
    EXPECT_EQ(editor.image().pixel(150, 150), kNeutral);
    // Without a picture the fill has no colour to go by; the other tools work.
    editor.set_tool(Tool::kFill);
    EXPECT_TRUE(editor.press(Point{150, 150}, false, false).empty());
    editor.mark_all();
    EXPECT_EQ(editor.document().marked_count(), std::int64_t(MaskGrid::kCellCount));

    // A picture that opens but is cut short is named before the reason, which does not name it.
    std::ofstream(scene::kBackPicture, std::ios::binary) << "BA";
    // The two bytes are on disk by now: the temporary stream closed at the end of its statement.
    // They are fewer than a bitmap's 14-byte file header, so opening works and reading fails.
    editor.reload_picture();
    EXPECT_EQ(editor.notice(),
              "dos.bmp : Erreur de lecture du flux ; la grille est montrée sur un fond neutre.");

    save_bitmap_file(scene::kBackPicture, figure(0, 0, 10, 10));
    editor.reload_picture();
    EXPECT_EQ(editor.notice(), "");
    editor.show_back(false);
    EXPECT_STREQ(editor.picture_name(), "moi_nu.bmp");
}

TEST_F(MaskEditorTest, CutoutPreviewAndStatus) {
    MaskEditor editor(primary_, secondary_);
    editor.set_tool(Tool::kBrush);
    // With diameter 1 a press marks a single cell, so the neighbour at 151 stays unmarked and gets
    // the checkerboard flag in the cutout.
    editor.set_brush_diameter(1);
    editor.press(Point{150, 150}, false, false);
    editor.release();
    editor.set_mode(ViewMode::kCutout);
    EXPECT_EQ(editor.image().pixel(150, 150), kFigure);
    EXPECT_EQ(editor.image().pixel(151, 150), kCheckerFlag);
    EXPECT_EQ(editor.describe(Point{150, 150}, 4.0),
              "Cellule (150, 150) = 1   couleur (40, 60, 200)   1 cellules marquées   400 %");
    // Column 736 has a cell but lies one past the picture's last pixel column, 735. In the next
    // check x = 0 has no cell at all, so just the count and the zoom are left.
    EXPECT_EQ(editor.describe(Point{736, 10}, 1.0),
              "Cellule (736, 10) = 0   pas de pixel   1 cellules marquées   100 %");
    EXPECT_EQ(editor.describe(Point{0, 10}, 0.25), "1 cellules marquées   25 %");
}

TEST_F(MaskEditorTest, UnsavedChangesOfBothGridsAreSavedOrDroppedTogether) {
    MaskEditor editor(primary_, secondary_);
    editor.mark_all();
    editor.choose_grid(GridChoice::kSecondary);
    // Inverting the empty secondary grid marks it, so both grids now differ from their saved
    // state.
    editor.invert();
    EXPECT_EQ(editor.unsaved_files(), (std::vector<std::string>{"corvinel.txt", "corvinels.txt"}));
    // Both grids are reset, but the returned area concerns the one on view: cells 1 .. 736 by 1 ..
    // 533, with exclusive ends 737 and 534.
    const Rect shown = editor.drop_unsaved();
    EXPECT_EQ(shown, (Rect{1, 1, 737, 534})) << "the secondary grid, which is shown, went back";
    EXPECT_EQ(count_marked(primary_), 0);
    EXPECT_EQ(count_marked(secondary_), 0);
    EXPECT_EQ(editor.image().pixel(150, 150), kBackground);
    EXPECT_TRUE(editor.unsaved_files().empty());

    editor.undo();  // the drop of the secondary grid
    // The undo made just the secondary grid unsaved again, so one text file is written and
    // corvinel.txt must not appear in the folder.
    editor.save_unsaved();
    EXPECT_TRUE(editor.unsaved_files().empty());
    EXPECT_EQ(folder_.entries(),
              (std::vector<std::string>{"corvinels.txt", "moi_nu.bmp", "tresbellenueblonde.bmp"}));
}

TEST_F(MaskEditorTest, ChangesByOthersShowAtOnce) {
    MaskEditor editor(primary_, secondary_);
    editor.set_tool(Tool::kBrush);
    editor.press(Point{20, 20}, false, false);
    editor.release();
    // These writes go to the grids directly, one to the grid on view and one to the other.
    primary_.set_cell(600, 400, 1);
    secondary_.set_cell(5, 5, 1);
    EXPECT_EQ(editor.take_outside_changes(), kImageBounds.intersect(Rect{1, 1, 737, 534}));
    EXPECT_NE(editor.image().pixel(600, 400), kBackground);
    // The brush stroke had left an undo step and an unsaved change; taking in the outside change
    // discards both.
    EXPECT_FALSE(editor.document().can_undo());
    EXPECT_FALSE(editor.unsaved());
    EXPECT_EQ(editor.document(GridChoice::kSecondary).marked_count(), 1);
}

// The view shows pixels (0, 0) to (736, 533): of an RLE picture of 8.5 MB declaring 32768 x 32768
// pixels (4 GB decoded) the editor reads that much only, in a child held to 64 MB more address
// space than it maps.
TEST_F(MaskEditorTest, AHugePictureIsReadOnlyAsFarAsTheViewShowsIt) {
    const std::vector<std::uint8_t> bytes = test_support::large_rle8_bitmap(32768, 32768);
    // The length is passed along with the pointer, so zero bytes in the bitmap do not end the data
    // early.
    test_support::write_file_bytes(
        scene::kSecondFigurePicture,
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // The first function sets the limit in the child, the second does the work under it. Failures
    // inside are thrown, so that their text comes back in outcome.message, which stays empty on
    // success.
    const test_support::ChildOutcome outcome = test_support::run_in_child(
        [] { return test_support::hold_address_space_to(64 << 20); },
        [&] {
            MaskEditor editor(primary_, secondary_);
            if (!editor.notice().empty()) throw AppError(editor.notice());
            const Picture& picture = editor.picture();
            if (picture.width() != kImageWidth || picture.height() != kImageHeight)
                throw AppError("the picture is " + std::to_string(picture.width()) + " x " +
                               std::to_string(picture.height()));
            // (736, 533) is the bottom right pixel of the part that is kept, so a read that
            // stopped short or was shifted would show here.
            if (picture.pixel(736, 533) != test_support::large_rle8_pixel(32768, 736, 533))
                throw AppError("wrong pixel");
        });
    ASSERT_TRUE(outcome.ran);
    EXPECT_EQ(outcome.message, "");
}

}  // namespace
}  // namespace vb::editor
