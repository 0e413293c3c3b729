#include "editor/mask_document.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "editor/brush.h"
#include "masks/mask_files.h"
#include "platform/app_error.h"
#include "support/scratch_folder.h"

namespace vb::editor {
namespace {

using test_support::ScratchFolder;

CellChanges dab(MaskGrid& g, Point at, std::int32_t value = 1) {
    return paint_dab(g, at, BrushShape(3), value);
}

TEST(MaskDocument, SaveWritesTheGridAndUnsavedFollowsTheState) {
    ScratchFolder folder("vb-editor-test");
    MaskGrid grid;
    grid.set_cell(5, 5, 7);
    MaskDocument doc(grid, "corvinels.txt");
    EXPECT_FALSE(doc.unsaved());
    doc.edit([](MaskGrid& g) { return dab(g, Point{10, 10}); });
    EXPECT_TRUE(doc.unsaved());
    EXPECT_EQ(doc.marked_count(), 9);
    doc.undo();
    EXPECT_FALSE(doc.unsaved()) << "back where it started";
    doc.redo();
    doc.save();
    EXPECT_FALSE(doc.unsaved());
    MaskGrid read;
    read_mask_file("corvinels.txt", read);
    EXPECT_TRUE(read == grid);
    EXPECT_EQ(read.cell(5, 5), 7);
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"corvinels.txt"}));
    // Undo after the save: unsaved again.
    doc.undo();
    EXPECT_TRUE(doc.unsaved());
}

TEST(MaskDocument, AFailedSaveReportsAndStaysUnsaved) {
    ScratchFolder folder("vb-editor-test");
    // A folder where the file should be: the rename over it is refused, whoever runs the test.
    std::filesystem::create_directory("corvinel.txt");
    MaskGrid grid;
    MaskDocument doc(grid, "corvinel.txt");
    doc.edit([](MaskGrid& g) { return dab(g, Point{10, 10}); });
    try {
        doc.save();
        ADD_FAILURE() << "the save succeeded";
    } catch (const AppError& e) {
        EXPECT_STREQ(e.what(), "Accès au fichier refusé");
    }
    EXPECT_TRUE(doc.unsaved());
}

TEST(MaskDocument, DroppingChangesIsAStepOfItsOwn) {
    ScratchFolder folder("vb-editor-test");
    MaskGrid grid;
    MaskDocument doc(grid, "corvinel.txt");
    doc.edit([](MaskGrid& g) { return dab(g, Point{10, 10}); });
    doc.save();
    doc.edit([](MaskGrid& g) { return dab(g, Point{50, 50}); });
    doc.edit([](MaskGrid& g) { return dab(g, Point{10, 10}, 0); });
    const MaskGrid edited = grid;
    doc.drop_changes();
    EXPECT_FALSE(doc.unsaved());
    EXPECT_EQ(doc.marked_count(), 9);
    EXPECT_TRUE(grid.marked(10, 10));
    EXPECT_FALSE(grid.marked(50, 50));
    doc.undo();
    EXPECT_TRUE(grid == edited) << "the drop can be undone";
}

TEST(MaskDocument, StrokeIsOneStep) {
    ScratchFolder folder("vb-editor-test");
    MaskGrid grid;
    MaskDocument doc(grid, "corvinel.txt");
    doc.begin_stroke();
    doc.edit([](MaskGrid& g) { return dab(g, Point{10, 10}); });
    doc.edit([](MaskGrid& g) {
        return paint_stroke(g, Point{10, 10}, Point{60, 20}, BrushShape(3), 1);
    });
    doc.edit([](MaskGrid& g) {
        return paint_stroke(g, Point{60, 20}, Point{60, 90}, BrushShape(3), 1);
    });
    doc.end_stroke();
    EXPECT_EQ(doc.history().undo_steps(), 1u);
    EXPECT_EQ(doc.marked_count(), count_marked(grid));
    doc.undo();
    EXPECT_EQ(count_marked(grid), 0);
    EXPECT_EQ(doc.marked_count(), 0);
}

// Changes by others become the new starting point; a save by others counts once the file holds
// the grid.
TEST(MaskDocument, ChangesAndSavesByOthers) {
    ScratchFolder folder("vb-editor-test");
    MaskGrid grid;
    MaskDocument doc(grid, "corvinel.txt");
    doc.edit([](MaskGrid& g) { return dab(g, Point{10, 10}); });
    EXPECT_TRUE(doc.take_outside_changes().empty()) << "nothing changed outside";
    EXPECT_TRUE(doc.can_undo());

    grid.set_cell(300, 300, 1);  // a run marked in the main window
    const CellChanges changes = doc.take_outside_changes();
    EXPECT_EQ(changes.area, kWholeGrid);
    EXPECT_FALSE(doc.can_undo()) << "the history is dropped";
    EXPECT_FALSE(doc.unsaved()) << "the editor asks only about its own changes";
    EXPECT_EQ(doc.marked_count(), 10);

    doc.edit([](MaskGrid& g) { return dab(g, Point{100, 100}); });
    EXPECT_TRUE(doc.unsaved());
    write_mask_file("corvinel.txt", grid);  // the main window's Ctrl+S
    EXPECT_TRUE(doc.take_outside_changes().empty());
    EXPECT_FALSE(doc.unsaved());
    EXPECT_TRUE(doc.can_undo()) << "a save keeps the history";

    // A file that does not hold the grid is no save of it.
    doc.edit([](MaskGrid& g) { return dab(g, Point{200, 100}); });
    std::filesystem::remove("corvinel.txt");
    write_mask_file("corvinel.txt", MaskGrid{});
    doc.take_outside_changes();
    EXPECT_TRUE(doc.unsaved());
}

}  // namespace
}  // namespace vb::editor
