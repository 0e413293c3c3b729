#pragma once

#include "editor/cell_changes.h"
#include "masks/mask_grid.h"

namespace vb::editor {

// The commands on the whole grid. Marking writes 1 and clearing 0; a value other than 0 and 1
// (only a mask file brings one) counts as not marked and stays unless a command writes its cell.

// Every cell to `value`: "mark all" with 1, "clear all" with 0.
CellChanges set_every_cell(MaskGrid& grid, std::int32_t value);

// What was marked is cleared and everything else marked: 1 becomes 0, any other value 1, so the
// film shows exactly the cells it did not show before.
CellChanges invert(MaskGrid& grid);

// Marks every cell that has a marked cell among its 8 neighbours.
CellChanges grow(MaskGrid& grid);

// Clears every marked cell that has a cell other than 1 among its 8 neighbours.
//
// Both look only at neighbours inside the grid: the grid's edge is neither marked nor unmarked,
// so a figure cut off by the picture's border keeps its cells along the border when it shrinks,
// and a fully marked grid stays fully marked.
CellChanges shrink(MaskGrid& grid);

}  // namespace vb::editor
