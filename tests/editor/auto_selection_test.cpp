#include "editor/auto_selection.h"

#include <gtest/gtest.h>

#include "cutout_pictures.h"
#include "editor/mask_editor.h"
#include "platform/bitmap_file.h"
#include "scene/scene_files.h"
#include "support/scratch_folder.h"

namespace vb::editor {
namespace {

using editor_test::ellipse;
using editor_test::Inside;
using editor_test::overlap;
using editor_test::picture_with;
using test_support::ScratchFolder;

// The cloth ellipse, and apart from it inside the box a patch of the same cloth, which the first
// find takes for figure.
const Inside kBody = ellipse(330, 270, 150, 120);
const Inside kPatch = ellipse(560, 130, 30, 25);
const Inside kFigure = [](std::int32_t x, std::int32_t y) { return kBody(x, y) || kPatch(x, y); };
constexpr Point kBoxFrom{150, 80};
constexpr Point kBoxTo{619, 419};

std::int64_t differing(const MaskGrid& a, const MaskGrid& b, const Rect& skip = Rect{}) {
    std::int64_t count = 0;
    for (std::int32_t x = 1; x <= MaskGrid::kWidth; ++x)
        for (std::int32_t y = 1; y <= MaskGrid::kHeight; ++y)
            count += !skip.contains(x, y) && a.cell(x, y) != b.cell(x, y);
    return count;
}

class AutoSelectionTest : public ::testing::Test {
  protected:
    AutoSelectionTest() { save_bitmap_file(scene::kSecondFigurePicture, picture_with(kFigure)); }

    // A drag of the tool from `from` to `to` and its release.
    void drag(MaskEditor& editor, Point from, Point to, bool reverse, bool shift) {
        editor.press(from, reverse, shift);
        editor.drag(Point{(from.x + to.x) / 2, (from.y + to.y) / 2});
        editor.drag(to);
        editor.finish_auto();
    }

    ScratchFolder folder_{"vb-auto-selection-test"};
    MaskGrid primary_;
    MaskGrid secondary_;
};

// The figure found from its box replaces the marks, those outside the box among them; one undo
// step; undo and redo give back exactly the grid before and after.
TEST_F(AutoSelectionTest, BoxFindsTheFigureAsOneUndoStep) {
    primary_.set_cell(10, 10, 1);
    primary_.set_cell(300, 270, 2);
    const MaskGrid start = primary_;
    MaskEditor editor(primary_, secondary_);
    editor.set_tool(Tool::kAuto);
    editor.press(kBoxFrom, false, false);
    editor.drag(kBoxTo);
    EXPECT_EQ(editor.dragged_box(), (Rect{150, 80, 620, 420}));
    EXPECT_TRUE(editor.auto_pending());
    EXPECT_EQ(primary_, start) << "nothing before the release";
    const Rect shown = editor.finish_auto();
    EXPECT_EQ(editor.auto_message(), "");
    EXPECT_FALSE(editor.dragged_box());
    ASSERT_NE(editor.auto_selection(), nullptr);
    EXPECT_FALSE(shown.empty());
    // Measured 0.98 (the patch counts as figure here): 0.9 leaves room for OpenCV's versions.
    EXPECT_GE(overlap(primary_, kFigure, editor.picture()), 0.9);
    EXPECT_EQ(primary_.cell(10, 10), 0);
    EXPECT_EQ(primary_.cell(300, 270), 1);
    EXPECT_EQ(editor.document().marked_count(), count_marked(primary_));

    const MaskGrid found = primary_;
    editor.undo();
    EXPECT_EQ(primary_, start);
    EXPECT_FALSE(editor.document().can_undo());
    editor.redo();
    EXPECT_EQ(primary_, found);
}

// Shift adds the figure to the marks there; the right button takes it away from them. Marks
// outside the figure stay as they were, whatever their value.
TEST_F(AutoSelectionTest, ShiftAddsAndTheRightButtonTakesAway) {
    struct Case {
        const char* name;
        bool reverse, shift;
        std::int32_t figure_becomes;
    };
    const Case cases[] = {{"Shift", false, true, 1}, {"right button", true, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        primary_ = MaskGrid();
        for (std::int32_t x = 1; x <= 40; ++x)
            for (std::int32_t y = 1; y <= MaskGrid::kHeight; ++y) primary_.set_cell(x, y, 1);
        primary_.set_cell(300, 270, c.figure_becomes == 1 ? 0 : 1);
        primary_.set_cell(700, 500, 3);
        primary_.set_cell(330, 270, c.figure_becomes == 1 ? 0 : 1);
        const MaskGrid start = primary_;
        MaskEditor editor(primary_, secondary_);
        editor.set_tool(Tool::kAuto);
        drag(editor, kBoxFrom, kBoxTo, c.reverse, c.shift);
        EXPECT_EQ(primary_.cell(330, 270), c.figure_becomes) << "the figure's middle";
        EXPECT_EQ(primary_.cell(20, 200), 1) << "a mark outside the box";
        EXPECT_EQ(primary_.cell(700, 500), 3);
        EXPECT_EQ(primary_.cell(200, 400), 0) << "the ground inside the box";
        editor.undo();
        EXPECT_EQ(primary_, start);
    }
}

// A stroke of "background" over the patch takes it away and a stroke of "figure" beside the
// body adds there; each is one undo step, and away from the stroke nothing moves.
TEST_F(AutoSelectionTest, StrokesCorrectWhereTheySayAndOnlyThere) {
    MaskEditor editor(primary_, secondary_);
    editor.set_tool(Tool::kAuto);
    drag(editor, kBoxFrom, kBoxTo, false, false);
    ASSERT_EQ(primary_.cell(560, 130), 1) << "the patch is taken for figure at first";
    const MaskGrid first = primary_;
    // A stroke across the patch, a third of its height thick: GrabCut spreads it over the rest of
    // the patch, whose cloth is the figure's own (a brush of 11 or 19 did too; one of 7 along 30
    // cells no longer did once the picture was segmented finer).
    editor.set_brush_diameter(15);

    // The right button: background.
    editor.press(Point{540, 130}, true, false);
    editor.drag(Point{580, 130});
    EXPECT_EQ(primary_, first) << "nothing before the release";
    editor.finish_auto();
    const Rect patch_area{520, 95, 600, 166};
    EXPECT_EQ(primary_.cell(560, 130), 0);
    EXPECT_EQ(primary_.cell(560, 115), 0) << "the patch beyond the brush's footprint";
    EXPECT_EQ(differing(primary_, first, patch_area), 0);
    ASSERT_NE(editor.auto_selection(), nullptr);
    EXPECT_EQ(editor.auto_selection()->strokes().size(), 1u);
    const MaskGrid corrected = primary_;

    // The left button: figure, on the ground next to the body.
    const Rect ground_area{470, 380, 540, 419};
    ASSERT_EQ(primary_.cell(500, 400), 0);
    editor.press(Point{490, 400}, false, false);
    editor.drag(Point{510, 400});
    editor.finish_auto();
    EXPECT_EQ(primary_.cell(500, 400), 1);
    EXPECT_EQ(primary_.cell(560, 130), 0) << "the first stroke's hints still hold";
    EXPECT_EQ(differing(primary_, corrected, ground_area), 0);

    editor.undo();
    EXPECT_EQ(primary_, corrected);
    editor.undo();
    EXPECT_EQ(primary_, first);

    // Another tool or another grid ends the session: the next drag with the tool is a box again.
    editor.set_tool(Tool::kBrush);
    editor.set_tool(Tool::kAuto);
    EXPECT_EQ(editor.auto_selection(), nullptr);
    editor.press(Point{200, 200}, false, false);
    EXPECT_TRUE(editor.dragged_box());
    editor.drag(Point{500, 420});
    editor.finish_auto();
    ASSERT_NE(editor.auto_selection(), nullptr);
    editor.choose_grid(GridChoice::kSecondary);
    editor.choose_grid(GridChoice::kPrimary);
    EXPECT_EQ(editor.auto_selection(), nullptr);
}

// A box without area, one off the picture, and a missing picture change nothing, leave no undo
// step, and say why.
TEST_F(AutoSelectionTest, RefusalsSayWhyAndChangeNothing) {
    primary_.set_cell(5, 5, 1);
    const MaskGrid start = primary_;
    struct Case {
        const char* name;
        Point from, to;
        const char* message;
    };
    const Case cases[] = {
        {"a click", Point{300, 300}, Point{300, 300},
         "Sélection auto : le rectangle n'a pas de surface ; rien n'est changé."},
        {"a line", Point{300, 200}, Point{300, 400},
         "Sélection auto : le rectangle n'a pas de surface ; rien n'est changé."},
        {"off the picture", Point{800, 600}, Point{900, 700},
         "Sélection auto : le rectangle couvre trop peu de l'image ; rien n'est changé."},
        {"a sliver on the edge", Point{733, 100}, Point{800, 300},
         "Sélection auto : le rectangle couvre trop peu de l'image ; rien n'est changé."},
    };
    MaskEditor editor(primary_, secondary_);
    editor.set_tool(Tool::kAuto);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drag(editor, c.from, c.to, false, false);
        EXPECT_EQ(editor.auto_message(), c.message);
        EXPECT_EQ(primary_, start);
        EXPECT_FALSE(editor.document().can_undo());
        EXPECT_EQ(editor.auto_selection(), nullptr);
    }

    // The secondary grid's picture is not there: the editor's notice, and nothing else.
    editor.choose_grid(GridChoice::kSecondary);
    ASSERT_NE(editor.notice(), "");
    secondary_.set_cell(7, 7, 1);
    const MaskGrid secondary_start = secondary_;
    drag(editor, kBoxFrom, kBoxTo, false, false);
    EXPECT_EQ(editor.auto_message(), editor.notice());
    EXPECT_EQ(secondary_, secondary_start);
    EXPECT_FALSE(editor.document().can_undo());
}

// A stroke hints the brush's footprint along its line, and only that.
TEST(AutoSelection, StrokesHintTheBrushFootprint) {
    AutoSelection selection(picture_with(ellipse(360, 270, 180, 140)));
    selection.begin_stroke(Point{100, 100}, CellHint::kFigure, BrushShape(3));
    EXPECT_FALSE(selection.in_stroke()) << "no stroke before a box";
    ASSERT_TRUE(selection.begin(MaskGrid(), Rect{170, 120, 552, 422}, AutoMode::kReplace));
    selection.begin_stroke(Point{100, 100}, CellHint::kBackground, BrushShape(3));
    selection.extend_stroke(Point{104, 100});
    EXPECT_TRUE(selection.hints().empty()) << "written at the stroke's end";
    selection.end_stroke();
    for (std::int32_t x = 97; x <= 107; ++x)
        for (std::int32_t y = 97; y <= 103; ++y) {
            const bool covered = x >= 99 && x <= 105 && y >= 99 && y <= 101;
            EXPECT_EQ(selection.hints().hint(x, y),
                      covered ? CellHint::kBackground : CellHint::kUnknown)
                << x << ", " << y;
        }
    ASSERT_EQ(selection.strokes().size(), 1u);
    EXPECT_EQ(selection.strokes()[0].cells, (std::vector<Point>{{100, 100}, {104, 100}}));
    selection.end();
    EXPECT_TRUE(selection.hints().empty());
    EXPECT_FALSE(selection.active());
}

}  // namespace
}  // namespace vb::editor
