#pragma once

#include <cstdint>

#include "masks/mask_grid.h"
#include "platform/geometry.h"

namespace vb {

// The cut-out picture: columns 0..735 and rows 0..532, so cells in column 736 or row 533 fall
// outside it.
inline constexpr std::int32_t kCutoutWidth = MaskGrid::kWidth;
inline constexpr std::int32_t kCutoutHeight = MaskGrid::kHeight;

// A neighbour is open when it lies inside the grid and holds exactly 0; any other value (1, or a 2
// from a mask file) closes it. Column 736 has no right neighbour and row 533 no lower one.
inline bool right_neighbour_open(const MaskGrid& grid, std::int32_t x, std::int32_t y) {
    return x < MaskGrid::kWidth && grid.cell(x + 1, y) == 0;
}
inline bool lower_neighbour_open(const MaskGrid& grid, std::int32_t x, std::int32_t y) {
    return y < MaskGrid::kHeight && grid.cell(x, y + 1) == 0;
}

// The rectangle the export copies for a marked cell: (x, y, x + 1 - r, y + 1 - b), r and b being 1
// where the right or lower neighbour is open. It is empty, and copies nothing, unless both are
// closed, so the figure's right and lower edges are left out.
inline Rect cutout_rect(const MaskGrid& grid, std::int32_t x, std::int32_t y) {
    const std::int32_t r = right_neighbour_open(grid, x, y) ? 1 : 0;
    const std::int32_t b = lower_neighbour_open(grid, x, y) ? 1 : 0;
    return Rect{x, y, x + 1 - r, y + 1 - b};
}

}  // namespace vb
