#pragma once

#include <cstdint>
#include <vector>

#include "editor/cell_changes.h"
#include "masks/mask_grid.h"
#include "platform/geometry.h"

namespace vb::editor {

inline constexpr std::int32_t kMinBrushDiameter = 1;
inline constexpr std::int32_t kMaxBrushDiameter = 200;
inline constexpr std::int32_t kDefaultBrushDiameter = 9;

// The round brush: the cells whose centres lie within half the diameter of the centre of the cell
// under the pointer, that is the offsets (dx, dy) with dx² + dy² <= (d / 2)². Diameter 1 is that
// one cell, 2 a plus of five cells, 3 a 3 x 3 square.
class BrushShape {
  public:
    // The diameter is kept to 1..200.
    explicit BrushShape(std::int32_t diameter);

    std::int32_t diameter() const { return diameter_; }
    // The largest column offset the brush reaches, on either side.
    std::int32_t reach() const { return reach_; }
    // In column offset dx (-reach .. reach) the brush covers rows -h .. h.
    std::int32_t half_height(std::int32_t dx) const {
        return half_heights_[std::size_t(dx + reach_)];
    }

  private:
    std::int32_t diameter_;
    std::int32_t reach_;
    std::vector<std::int32_t> half_heights_;
};

// One dab: writes `value` into the brush's cells around `centre` that lie in the grid.
CellChanges paint_dab(MaskGrid& grid, Point centre, const BrushShape& brush, std::int32_t value);

// A drag from `from` to `to`: a dab at every cell of the straight line between them, both ends
// included, so a pointer that jumps many cells between two motion events leaves no gap.
CellChanges paint_stroke(MaskGrid& grid, Point from, Point to, const BrushShape& brush,
                         std::int32_t value);

// The cells of the straight line from `from` to `to` (both included), each one step from the one
// before in x, y or both.
std::vector<Point> line_cells(Point from, Point to);

}  // namespace vb::editor
