#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "editor/cell_changes.h"
#include "masks/mask_grid.h"
#include "platform/geometry.h"

namespace vb::editor {

// One step of a grid's history: the cells one editing action changed, kept small. Nearly every
// change turns a 0 into a 1 or back, and undoing or redoing it turns the cell over again, so those
// cells are one bit each over the smallest rectangle holding the changes (at most 49 KB for the
// whole grid). The rare changes from or to any other value keep both values, in runs of cells that
// follow each other in the grid's order with the same two values.
class GridStep {
  public:
    // The changes that lead from `before` to `after`, which are equal outside `area`.
    static GridStep between(const MaskGrid& before, const MaskGrid& after, const Rect& area);

    bool empty() const { return box_.empty(); }
    // The smallest rectangle of cells holding every change.
    const Rect& box() const { return box_; }

    // Takes a grid in the state after the step back to the state before, or forward again.
    CellChanges undo(MaskGrid& grid) const { return apply(grid, false); }
    CellChanges redo(MaskGrid& grid) const { return apply(grid, true); }

    // The memory the step holds.
    std::size_t bytes() const;

  private:
    struct ValueRun {
        std::uint32_t first;  // index of the first cell in the grid's order
        std::uint32_t count;
        std::int32_t before;
        std::int32_t after;
    };

    CellChanges apply(MaskGrid& grid, bool forward) const;

    Rect box_;
    std::vector<std::uint64_t> flips_;  // one bit per cell of the box, column after column
    std::vector<ValueRun> values_;
};

}  // namespace vb::editor
