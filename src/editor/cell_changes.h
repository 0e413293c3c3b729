#pragma once

#include <algorithm>
#include <cstdint>

#include "masks/mask_grid.h"
#include "platform/geometry.h"

namespace vb::editor {

// What an editing operation did to a grid: the smallest rectangle of cells holding every cell it
// changed (1-based cell coordinates, right and bottom exclusive; empty when nothing changed), and
// how the number of marked cells (cells holding exactly 1) moved.
struct CellChanges {
    Rect area;
    std::int64_t marked_delta = 0;

    bool empty() const { return area.empty(); }

    void add(const CellChanges& other) {
        area = area.unite(other.area);
        marked_delta += other.marked_delta;
    }
};

// Writes `value` into the cell (x, y), which lies inside the grid, and notes the change if there is
// one.
inline void write_cell(MaskGrid& grid, std::int32_t x, std::int32_t y, std::int32_t value,
                       CellChanges& changes) {
    std::int32_t& cell = grid.cells()[std::size_t(x - 1) * MaskGrid::kHeight + std::size_t(y - 1)];
    if (cell == value) return;
    changes.marked_delta += std::int64_t(value == 1) - std::int64_t(cell == 1);
    cell = value;
    changes.area = changes.area.unite(Rect{x, y, x + 1, y + 1});
}

// Gives each of the cells (x, top) .. (x, bottom - 1) of one column, all inside the grid, the value
// `next(cell, y)` and notes the changes. A column's cells follow each other in the grid, so this is
// the fast way through an area.
template <class Next>
void rewrite_column(MaskGrid& grid, std::int32_t x, std::int32_t top, std::int32_t bottom,
                    Next next, CellChanges& changes) {
    std::int32_t* cells = grid.cells().data() + std::size_t(x - 1) * MaskGrid::kHeight;
    std::int32_t first = bottom, last = top - 1;
    std::int64_t delta = 0;
    for (std::int32_t y = top; y < bottom; ++y) {
        std::int32_t& cell = cells[y - 1];
        const std::int32_t value = next(cell, y);
        if (cell == value) continue;
        delta += std::int64_t(value == 1) - std::int64_t(cell == 1);
        cell = value;
        first = std::min(first, y);
        last = y;
    }
    if (last < first) return;
    changes.marked_delta += delta;
    changes.area = changes.area.unite(Rect{x, first, x + 1, last + 1});
}

// Writes `value` into the cells (x, top) .. (x, bottom - 1) of one column.
inline void write_column_span(MaskGrid& grid, std::int32_t x, std::int32_t top, std::int32_t bottom,
                              std::int32_t value, CellChanges& changes) {
    rewrite_column(
        grid, x, top, bottom, [value](std::int32_t, std::int32_t) { return value; }, changes);
}

// The rectangle of every cell of the grid.
inline constexpr Rect kWholeGrid{1, 1, MaskGrid::kWidth + 1, MaskGrid::kHeight + 1};

// The number of cells holding exactly 1.
std::int64_t count_marked(const MaskGrid& grid);

}  // namespace vb::editor
