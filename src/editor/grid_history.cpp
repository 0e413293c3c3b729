/*
 * Turns each edit into a step by comparing the live grid with a copy of its last recorded state.
 * Undo and redo pass steps between two stacks. After each move the copy is brought up to date
 * within the step's box, so copy and grid must be equal before the next call.
 */
#include "editor/grid_history.h"

#include <algorithm>

namespace vb::editor {

void GridHistory::record(const MaskGrid& grid, const Rect& area) {
    GridStep step = GridStep::between(recorded_, grid, area);
    if (step.empty()) return;
    take(grid, step.box());
    for (const GridStep& s : redo_) bytes_ -= s.bytes();
    redo_.clear();
    bytes_ += step.bytes();
    undo_.push_back(std::move(step));
    // The step just pushed survives even if it alone exceeds kMaxBytes.
    while (undo_.size() > kMaxSteps || (bytes_ > kMaxBytes && undo_.size() > 1)) {
        bytes_ -= undo_.front().bytes();
        undo_.pop_front();
    }
}

CellChanges GridHistory::undo(MaskGrid& grid) { return move_step(undo_, redo_, grid, false); }

CellChanges GridHistory::redo(MaskGrid& grid) { return move_step(redo_, undo_, grid, true); }

template <class From, class To>
CellChanges GridHistory::move_step(From& from, To& to, MaskGrid& grid, bool forward) {
    if (from.empty()) return {};
    GridStep step = std::move(from.back());
    from.pop_back();
    // The step changes stacks but not size, so bytes_, which counts both stacks, stays as it is.
    const CellChanges changes = forward ? step.redo(grid) : step.undo(grid);
    take(grid, step.box());
    to.push_back(std::move(step));
    return changes;
}

void GridHistory::restart(const MaskGrid& grid) {
    recorded_ = grid;
    undo_.clear();
    redo_.clear();
    bytes_ = 0;
}

void GridHistory::take(const MaskGrid& grid, const Rect& box) {
    for (std::int32_t x = box.left; x < box.right; ++x) {
        const std::size_t first = std::size_t(x - 1) * MaskGrid::kHeight + std::size_t(box.top - 1);
        std::copy_n(grid.cells().begin() + std::ptrdiff_t(first), box.height(),
                    recorded_.cells().begin() + std::ptrdiff_t(first));
    }
}

}  // namespace vb::editor
