#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "editor/cell_changes.h"
#include "editor/grid_history.h"
#include "masks/mask_grid.h"

namespace vb::editor {

// One of the program's grids as the editor works on it: the grid itself (edits land in it at
// once, so the film and the main window's tools see them), its undo history, its file, and the
// state it was in when last saved or loaded, which tells whether it has unsaved changes.
//
// Others change the grid too (the main window's loading, its marking tools). What they did is
// taken as the new starting point: the history of the grid is dropped, since its steps would
// undo on top of cells they no longer describe, and the grid counts as saved from there, so the
// editor asks only about its own changes. A save of the grid's file by someone else counts as a
// save once the file holds what the grid holds.
class MaskDocument {
  public:
    MaskDocument(MaskGrid& grid, std::string file_name);

    MaskGrid& grid() { return grid_; }
    const MaskGrid& grid() const { return grid_; }
    const std::string& file_name() const { return file_name_; }
    // The cells holding exactly 1.
    std::int64_t marked_count() const { return marked_; }

    // Runs an edit of the grid, which tells what it changed, as one undo step; while a stroke
    // lasts, every edit becomes part of the stroke's one step.
    CellChanges edit(const std::function<CellChanges(MaskGrid&)>& change);
    void begin_stroke();
    void end_stroke();
    bool in_stroke() const { return in_stroke_; }

    bool can_undo() const { return history_.can_undo(); }
    bool can_redo() const { return history_.can_redo(); }
    CellChanges undo();
    CellChanges redo();
    const GridHistory& history() const { return history_; }

    // Whether the grid differs from its state when last saved or loaded.
    bool unsaved() const { return grid_ != saved_; }
    // Writes the grid to its file, whole or not at all, on the disk before it returns. Throws
    // AppError with the input/output error of a failure, its message naming the file ("Impossible
    // d'enregistrer corvinel.txt : disque plein"), and then still counts as unsaved.
    void save();
    // Puts the grid back as it was when last saved or loaded, as one undo step.
    CellChanges drop_changes();

    // Looks for changes made by others since the editor last touched the grid, and for a save of
    // its file by others. Ends a stroke first. Returns the changes: the whole grid when others
    // changed it, nothing otherwise.
    CellChanges take_outside_changes();

  private:
    struct FileStamp {
        std::uint64_t device, inode, size;
        std::int64_t seconds, nanoseconds;
        friend bool operator==(const FileStamp&, const FileStamp&) = default;
    };
    std::optional<FileStamp> file_stamp() const;
    // Whether the grid is what its file holds now.
    bool matches_file() const;

    MaskGrid& grid_;
    std::string file_name_;
    GridHistory history_;
    MaskGrid saved_;
    std::optional<FileStamp> seen_stamp_;
    std::int64_t marked_;
    bool in_stroke_ = false;
    Rect stroke_area_;
};

}  // namespace vb::editor
