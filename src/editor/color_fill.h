#pragma once

#include <cstdint>

#include "editor/cell_changes.h"
#include "masks/mask_grid.h"
#include "platform/color.h"
#include "platform/geometry.h"
#include "platform/picture.h"

namespace vb::editor {

inline constexpr std::int32_t kMaxTolerance = 255;
inline constexpr std::int32_t kDefaultTolerance = 32;

// Whether `c` differs from `reference` by at most `tolerance` in each of red, green and blue.
constexpr bool within_tolerance(Color c, Color reference, std::int32_t tolerance) {
    const auto near = [tolerance](unsigned a, unsigned b) {
        return std::int32_t(a > b ? a - b : b - a) <= tolerance;
    };
    return near(red_of(c), red_of(reference)) && near(green_of(c), green_of(reference)) &&
           near(blue_of(c), blue_of(reference));
}

// The fill by colour. A cell takes part when its picture pixel exists and is within `tolerance` of
// the pixel of the clicked cell `seed`; a seed outside the grid or off the picture fills nothing.
// The cells' own values play no part.

// Writes `value` into the cells that take part and are 4-connected to the seed through cells that
// take part.
CellChanges fill_connected(MaskGrid& grid, const Picture& picture, Point seed,
                           std::int32_t tolerance, std::int32_t value);

// Writes `value` into every cell that takes part, connected or not.
CellChanges fill_everywhere(MaskGrid& grid, const Picture& picture, Point seed,
                            std::int32_t tolerance, std::int32_t value);

}  // namespace vb::editor
