#pragma once

#include <cstdint>
#include <span>

#include "editor/cell_changes.h"
#include "masks/mask_grid.h"
#include "platform/geometry.h"

namespace vb::editor {

// Writes `value` into the cells whose centres lie inside the polygon through the centres of the
// cells `vertices` (closed from the last vertex back to the first) by the even-odd rule, so the
// middle of a figure-of-eight or of a five-pointed star counts as outside; and into the cells whose
// centres lie on its edges, so the cells clicked and the straight edges between them are part of
// it. Vertices may lie outside the grid; only cells inside it are written.
CellChanges fill_polygon(MaskGrid& grid, std::span<const Point> vertices, std::int32_t value);

}  // namespace vb::editor
