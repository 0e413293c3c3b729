/*
 * Holds one box selection and turns it into grid changes. begin() stores the grid, box and mode,
 * strokes collect cells in a footprint that end_stroke() turns into hints, and apply() searches
 * with them and writes the result. A stroke still under way does not affect apply(), since its
 * hints are written only when it ends.
 */
#include "editor/auto_selection.h"

#include <algorithm>

namespace vb::editor {

Rect box_between(Point a, Point b) {
    if (a.x == b.x || a.y == b.y) return Rect{};
    // The + 1 takes in the far corner: (3, 5) and (7, 2) give left 3, top 2, right 8, bottom 6.
    return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1,
                std::max(a.y, b.y) + 1};
}

AutoSelection::AutoSelection(const Picture& picture) : cutout_(picture) {}

bool AutoSelection::begin(const MaskGrid& before, const Rect& box, AutoMode mode) {
    // Comes before the check, so a refused box still drops the earlier selection and leaves
    // active() false.
    end();
    if (!cutout_.can_search(box)) return false;
    before_ = before;
    box_ = box;
    mode_ = mode;
    return true;
}

void AutoSelection::end() {
    stroking_ = false;
    box_ = Rect{};
    hints_.clear();
    strokes_.clear();
    footprint_ = MaskGrid();
    footprint_area_ = Rect{};
}

void AutoSelection::begin_stroke(Point cell, CellHint hint, const BrushShape& brush) {
    end_stroke();
    if (!active()) return;
    stroking_ = true;
    brush_ = brush;
    strokes_.push_back(Stroke{hint, {cell}});
    footprint_area_ = paint_dab(footprint_, cell, brush_, 1).area;
}

void AutoSelection::extend_stroke(Point cell) {
    if (!stroking_ || strokes_.back().cells.back() == cell) return;
    const Point from = strokes_.back().cells.back();
    strokes_.back().cells.push_back(cell);
    // paint_stroke() reports only the cells it changed, so the areas are united to cover the whole
    // stroke.
    footprint_area_ = footprint_area_.unite(paint_stroke(footprint_, from, cell, brush_, 1).area);
}

void AutoSelection::end_stroke() {
    if (!stroking_) return;
    stroking_ = false;
    const CellHint hint = strokes_.back().hint;
    const Rect a = footprint_area_;
    // Cells are zeroed as they are read: a leftover 1 would not count as changed by the next
    // stroke and could be missing from its area.
    for (std::int32_t x = a.left; x < a.right; ++x)
        for (std::int32_t y = a.top; y < a.bottom; ++y)
            if (footprint_.cell(x, y) == 1) {
                hints_.set(x, y, hint);
                footprint_.set_cell(x, y, 0);
            }
    footprint_area_ = Rect{};
}

CellChanges AutoSelection::apply(MaskGrid& grid) {
    const MaskGrid found = cutout_.find(box_, hints_);
    CellChanges changes;
    const AutoMode mode = mode_;
    for (std::int32_t x = 1; x <= MaskGrid::kWidth; ++x) {
        // Ignores the cell's present value and builds on before_, so a repeated apply() replaces
        // the last result.
        const auto next = [&](std::int32_t, std::int32_t y) {
            const bool figure = found.cell(x, y) == 1;
            const std::int32_t before = before_.cell(x, y);
            switch (mode) {
                case AutoMode::kReplace:
                    return figure ? 1 : 0;
                case AutoMode::kAdd:
                    return figure ? 1 : before;
                case AutoMode::kRemove:
                    return figure ? 0 : before;
            }
            return before;
        };
        rewrite_column(grid, x, 1, MaskGrid::kHeight + 1, next, changes);
    }
    return changes;
}

}  // namespace vb::editor
