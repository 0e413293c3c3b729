#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "editor/cell_changes.h"
#include "editor/grid_step.h"
#include "masks/mask_grid.h"

namespace vb::editor {

// The undo and redo steps of one grid. It keeps the grid as it last recorded it, so that a step
// is what changed since, and so that a change made by someone else shows.
class GridHistory {
  public:
    // At least this many steps can be undone; the oldest go first.
    static constexpr std::size_t kMaxSteps = 200;
    // Steps from or to values other than 0 and 1 can be large; the history holds at most this
    // much, dropping its oldest steps (but never the newest).
    static constexpr std::size_t kMaxBytes = std::size_t(48) << 20;

    explicit GridHistory(const MaskGrid& grid) : recorded_(grid) {}

    // Records what changed in `grid` within `area` since the last record as one step, and drops
    // the steps that could be redone. Records nothing when nothing changed.
    void record(const MaskGrid& grid, const Rect& area);

    bool can_undo() const { return !undo_.empty(); }
    bool can_redo() const { return !redo_.empty(); }
    // Undoes or redoes a step on `grid`, which must be as recorded; empty when there is none.
    CellChanges undo(MaskGrid& grid);
    CellChanges redo(MaskGrid& grid);

    // Whether `grid` is as the history last recorded it.
    bool matches(const MaskGrid& grid) const { return grid == recorded_; }
    // Forgets every step and takes `grid` as it is now.
    void restart(const MaskGrid& grid);

    std::size_t undo_steps() const { return undo_.size(); }
    std::size_t redo_steps() const { return redo_.size(); }
    // The memory the steps hold (the recorded grid apart).
    std::size_t bytes() const { return bytes_; }

  private:
    // Copies `box` from `grid` into the recorded grid.
    void take(const MaskGrid& grid, const Rect& box);
    // Undoes (or redoes, `forward`) the last step of `from` on the grid and puts it on `to`.
    template <class From, class To>
    CellChanges move_step(From& from, To& to, MaskGrid& grid, bool forward);

    MaskGrid recorded_;
    std::deque<GridStep> undo_;
    std::vector<GridStep> redo_;
    std::size_t bytes_ = 0;
};

}  // namespace vb::editor
