/*
 * Counts marked cells by a full scan of the grid.
 */
#include "editor/cell_changes.h"

#include <algorithm>

namespace vb::editor {

std::int64_t count_marked(const MaskGrid& grid) {
    return std::count(grid.cells().begin(), grid.cells().end(), 1);
}

}  // namespace vb::editor
