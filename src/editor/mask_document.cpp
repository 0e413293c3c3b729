/*
 * Keeps one grid, its history, its saved copy and its count of marked cells in agreement. An edit
 * returns what it changed: the count moves by that delta, and the area goes to the history at once
 * or is gathered until the stroke ends. Undo, redo, save, drop and the check for outside changes
 * close an open stroke first, because the history can only work on a grid it has recorded in full.
 */
#include "editor/mask_document.h"

#include <sys/stat.h>

#include "masks/mask_files.h"
#include "platform/app_error.h"

namespace vb::editor {

namespace {

// "Impossible d'enregistrer corvinel.txt : disque plein": the editor's user sees which mask was
// not saved, besides why (the reason alone, "Disque plein", says neither).
std::string save_failure_message(const std::string& file_name, std::string reason) {
    if (!reason.empty() && reason[0] >= 'A' && reason[0] <= 'Z') reason[0] += 'a' - 'A';
    return "Impossible d'enregistrer " + file_name + " : " + reason;
}

}  // namespace

// file_stamp() reads file_name_, which must therefore stay declared before seen_stamp_ in the
// class.
MaskDocument::MaskDocument(MaskGrid& grid, std::string file_name)
    : grid_(grid),
      file_name_(std::move(file_name)),
      history_(grid),
      saved_(grid),
      seen_stamp_(file_stamp()),
      marked_(count_marked(grid)) {}

CellChanges MaskDocument::edit(const std::function<CellChanges(MaskGrid&)>& change) {
    const CellChanges changes = change(grid_);
    marked_ += changes.marked_delta;
    if (in_stroke_) {
        stroke_area_ = stroke_area_.unite(changes.area);
    } else {
        history_.record(grid_, changes.area);
    }
    return changes;
}

void MaskDocument::begin_stroke() {
    end_stroke();
    in_stroke_ = true;
    stroke_area_ = Rect{};
}

void MaskDocument::end_stroke() {
    if (!in_stroke_) return;
    in_stroke_ = false;
    history_.record(grid_, stroke_area_);
    stroke_area_ = Rect{};
}

CellChanges MaskDocument::undo() {
    end_stroke();
    const CellChanges changes = history_.undo(grid_);
    marked_ += changes.marked_delta;
    return changes;
}

CellChanges MaskDocument::redo() {
    end_stroke();
    const CellChanges changes = history_.redo(grid_);
    marked_ += changes.marked_delta;
    return changes;
}

void MaskDocument::save() {
    end_stroke();
    try {
        write_mask_file(file_name_, grid_);
    } catch (const AppError& error) {
        throw AppError(save_failure_message(file_name_, error.what()), error.io_code());
    }
    // Reached only when the write succeeded, so a failure leaves the saved copy alone. Taking the
    // stamp now keeps this save from looking like someone else's.
    saved_ = grid_;
    seen_stamp_ = file_stamp();
}

CellChanges MaskDocument::drop_changes() {
    end_stroke();
    return edit([this](MaskGrid& grid) {
        CellChanges changes;
        for (std::int32_t x = 1; x <= MaskGrid::kWidth; ++x)
            for (std::int32_t y = 1; y <= MaskGrid::kHeight; ++y)
                write_cell(grid, x, y, saved_.cell(x, y), changes);
        return changes;
    });
}

CellChanges MaskDocument::take_outside_changes() {
    end_stroke();
    CellChanges changes;
    if (!history_.matches(grid_)) {
        history_.restart(grid_);
        saved_ = grid_;
        // Cells changed without edit() gave no delta, so the count is taken afresh.
        marked_ = count_marked(grid_);
        changes.area = kWholeGrid;
    }
    // The main window saves the primary grid too; once the file holds the grid, nothing is
    // left unsaved.
    const std::optional<FileStamp> stamp = file_stamp();
    // The stamp is a cheap first test: the file is read only when the stamp moved and the grid
    // counts as unsaved. A file missing both times gives two equal empty stamps.
    if (stamp != seen_stamp_) {
        seen_stamp_ = stamp;
        if (unsaved() && matches_file()) saved_ = grid_;
    }
    return changes;
}

std::optional<MaskDocument::FileStamp> MaskDocument::file_stamp() const {
    struct stat s {};
    if (::stat(file_name_.c_str(), &s) != 0) return std::nullopt;
    return FileStamp{std::uint64_t(s.st_dev), std::uint64_t(s.st_ino), std::uint64_t(s.st_size),
                     std::int64_t(s.st_mtim.tv_sec), std::int64_t(s.st_mtim.tv_nsec)};
}

bool MaskDocument::matches_file() const {
    MaskGrid stored;
    try {
        read_mask_file(file_name_, stored);
    } catch (const AppError&) {
        // A file that cannot be read is no proof of a save, so the grid stays unsaved.
        return false;
    }
    return stored == grid_;
}

}  // namespace vb::editor
