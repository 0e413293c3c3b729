#include "editor/mask_document.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>

#include "editor/brush.h"
#include "masks/mask_files.h"
#include "platform/app_error.h"
#include "support/child_process.h"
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

// The message names the file and says the save failed, whatever stood in the way: a folder where
// the file should be (whoever runs the test), a folder the user may not write in (an unprivileged
// user: root writes anywhere), a full disk (a small tmpfs, mounted as root).
TEST(MaskDocument, AFailedSaveNamesTheFileAndStaysUnsaved) {
    const struct Case {
        const char* name;
        std::function<bool(const ScratchFolder&)> prepare;
        bool unprivileged;
        int io_code;
        const char* message;
    } cases[] = {
        {"a folder in the way",
         [](const ScratchFolder&) { return std::filesystem::create_directory("corvinel.txt"); },
         false, io_code::kAccessDenied,
         "Impossible d'enregistrer corvinel.txt : accès au fichier refusé"},
        {"a read-only folder",
         [](const ScratchFolder& folder) {
             std::filesystem::permissions(folder.path(), std::filesystem::perms(0555));
             return true;
         },
         true, io_code::kAccessDenied,
         "Impossible d'enregistrer corvinel.txt : accès au fichier refusé"},
        {"a full disk",
         [](const ScratchFolder& folder) {
             if (::geteuid() != 0 || ::mount("tmpfs", folder.path().c_str(), "tmpfs",
                                             MS_NOSUID | MS_NODEV, "size=64k") != 0)
                 return false;
             // The mount hides the folder the test stands in: step into the new disk.
             std::filesystem::current_path(folder.path());
             std::filesystem::permissions(folder.path(), std::filesystem::perms(0777));
             std::ofstream filler("filler", std::ios::binary);
             const std::string block(4096, 'x');
             while (filler.write(block.data(), block.size())) {
             }
             return true;
         },
         false, io_code::kDiskFull, "Impossible d'enregistrer corvinel.txt : disque plein"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder("vb-editor-test");
        std::filesystem::permissions(folder.path(), std::filesystem::perms(0777));
        if (!c.prepare(folder)) {
            std::cout << "skipped " << c.name << ": needs root to mount a small disk\n";
            continue;
        }
        MaskGrid grid;
        MaskDocument doc(grid, "corvinel.txt");
        doc.edit([](MaskGrid& g) { return dab(g, Point{10, 10}); });
        const test_support::ChildOutcome outcome = test_support::run_in_child(
            c.unprivileged ? test_support::drop_privileges : [] { return true; },
            [&] { doc.save(); });
        ::umount2(folder.path().c_str(), MNT_DETACH);
        EXPECT_TRUE(outcome.ran);
        EXPECT_EQ(outcome.io_code, c.io_code);
        EXPECT_EQ(outcome.message, c.message);
        // The child's save failed; here the document was never saved at all.
        EXPECT_TRUE(doc.unsaved());
    }
    // The document that failed still counts as unsaved in the process that tried.
    ScratchFolder folder("vb-editor-test");
    std::filesystem::create_directory("corvinel.txt");
    MaskGrid grid;
    MaskDocument doc(grid, "corvinel.txt");
    doc.edit([](MaskGrid& g) { return dab(g, Point{10, 10}); });
    EXPECT_THROW(doc.save(), AppError);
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
