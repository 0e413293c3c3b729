#include "editor/grid_commands.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vb::editor {

namespace {

constexpr std::int32_t kW = MaskGrid::kWidth;
constexpr std::int32_t kH = MaskGrid::kHeight;

// The marked cells as bytes with a border of `border` all round: (kW + 2) columns of (kH + 2)
// rows, column after column like the grid; cell (x, y) at column x and row y.
class PaddedMarks {
  public:
    static constexpr std::size_t kStride = kH + 2;

    PaddedMarks(const MaskGrid& grid, std::uint8_t border)
        : marks_(std::size_t(kW + 2) * kStride, border) {
        for (std::int32_t x = 1; x <= kW; ++x) {
            const std::int32_t* cells = grid.cells().data() + std::size_t(x - 1) * kH;
            std::uint8_t* column = marks_.data() + std::size_t(x) * kStride;
            for (std::int32_t y = 1; y <= kH; ++y) column[y] = cells[y - 1] == 1;
        }
    }
    std::uint8_t* column(std::int32_t x) { return marks_.data() + std::size_t(x) * kStride; }

  private:
    std::vector<std::uint8_t> marks_;
};

// For every cell, whether any of the 3 x 3 cells around it (itself included) is marked (`any`
// true) or whether all of them are (`any` false), in two passes: along each column, then across
// the columns.
std::vector<std::uint8_t> neighbourhood(PaddedMarks& marks, bool any) {
    const auto combine = [any](std::uint8_t a, std::uint8_t b) -> std::uint8_t {
        return any ? (a | b) : (a & b);
    };
    // Along the columns, border columns included.
    std::vector<std::uint8_t> vertical(std::size_t(kW + 2) * PaddedMarks::kStride);
    for (std::int32_t x = 0; x <= kW + 1; ++x) {
        const std::uint8_t* in = marks.column(x);
        std::uint8_t* out = vertical.data() + std::size_t(x) * PaddedMarks::kStride;
        for (std::int32_t y = 1; y <= kH; ++y)
            out[y] = combine(combine(in[y - 1], in[y]), in[y + 1]);
    }
    // Across, for the cells only: cell (x, y) at (x - 1) * kH + (y - 1).
    std::vector<std::uint8_t> result(MaskGrid::kCellCount);
    for (std::int32_t x = 1; x <= kW; ++x) {
        const std::uint8_t* left = vertical.data() + std::size_t(x - 1) * PaddedMarks::kStride;
        const std::uint8_t* mid = left + PaddedMarks::kStride;
        const std::uint8_t* right = mid + PaddedMarks::kStride;
        std::uint8_t* out = result.data() + std::size_t(x - 1) * kH;
        for (std::int32_t y = 1; y <= kH; ++y)
            out[y - 1] = combine(combine(left[y], mid[y]), right[y]);
    }
    return result;
}

// Gives every cell the value `next(cell, i)`, i being the cell's place in the grid's order.
template <class Next>
CellChanges rewrite_cells(MaskGrid& grid, Next next) {
    CellChanges changes;
    for (std::int32_t x = 1; x <= kW; ++x) {
        const std::size_t column = std::size_t(x - 1) * kH;
        rewrite_column(
            grid, x, 1, kH + 1,
            [&next, column](std::int32_t cell, std::int32_t y) {
                return next(cell, column + std::size_t(y - 1));
            },
            changes);
    }
    return changes;
}

}  // namespace

CellChanges set_every_cell(MaskGrid& grid, std::int32_t value) {
    return rewrite_cells(grid, [value](std::int32_t, std::size_t) { return value; });
}

CellChanges invert(MaskGrid& grid) {
    return rewrite_cells(grid, [](std::int32_t cell, std::size_t) { return cell == 1 ? 0 : 1; });
}

CellChanges grow(MaskGrid& grid) {
    // Outside the grid counts as unmarked, so it marks nothing.
    PaddedMarks marks(grid, 0);
    const std::vector<std::uint8_t> near_mark = neighbourhood(marks, true);
    return rewrite_cells(
        grid, [&near_mark](std::int32_t cell, std::size_t i) { return near_mark[i] ? 1 : cell; });
}

CellChanges shrink(MaskGrid& grid) {
    // Outside the grid counts as marked, so it clears nothing.
    PaddedMarks marks(grid, 1);
    const std::vector<std::uint8_t> all_marked = neighbourhood(marks, false);
    return rewrite_cells(grid, [&all_marked](std::int32_t cell, std::size_t i) {
        return cell == 1 && !all_marked[i] ? 0 : cell;
    });
}

}  // namespace vb::editor
