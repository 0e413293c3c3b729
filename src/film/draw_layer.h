#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "masks/mask_grid.h"
#include "platform/canvas.h"
#include "platform/picture.h"

namespace vb {

// A layer reads mask columns 1..735 and rows 1..532: the grid's last column and row never paint.
constexpr std::int32_t kLayerColumns = 735;
constexpr std::int32_t kLayerRows = 532;

// The window column of each picture column i = 1..735 (element i - 1) for a span from XStart
// to XEnd, before the sway: column 1 lands on XStart, column 735 on XEnd - 1.
std::array<std::int32_t, kLayerColumns> layer_columns(std::int32_t XStart, std::int32_t XEnd);

// What a layer reads of a mask: whether each cell (i, j), i = 1..735, j = 1..532, holds exactly
// 1. A layer is painted row by row, so the marks are kept a byte a cell, row after row, with the
// first and last marked column of each row. A mask does not change while the film runs, so the
// film makes this once for all its frames.
class LayerMask {
  public:
    explicit LayerMask(const MaskGrid& mask);

    // Element i - 1 is 1 when cell (i, j) is marked, 0 otherwise.
    const std::uint8_t* row(std::int32_t j) const {
        return marks_.data() + std::size_t(j - 1) * kLayerColumns;
    }
    // The first and the last marked column of row j; first > last in a row without marks.
    std::int32_t first_marked(std::int32_t j) const { return first_[j - 1]; }
    std::int32_t last_marked(std::int32_t j) const { return last_[j - 1]; }

  private:
    std::vector<std::uint8_t> marks_;
    std::array<std::int32_t, kLayerRows> first_{};
    std::array<std::int32_t, kLayerRows> last_{};
};

// Paints the pixels (i, j) whose mask cell is exactly 1 onto the canvas at window column
// layer_columns(XStart, XEnd)[i - 1] + round_half_even(SwayX), row YBase + j +
// round_half_even(SwayY), from `rightward` when XEnd > XStart and from `other` otherwise. Columns
// are painted from 1 to 735, rows from 1 to 532 within each, so where columns collide the higher
// one stays. The copies reach the canvas in one transfer; `before_showing`, when given, runs once
// they are all made and before the transfer shows them, and when it throws nothing shows.
void DrawLayer(Canvas& canvas, const LayerMask& mask, std::int32_t XStart, std::int32_t XEnd,
               std::int32_t YBase, const Picture& rightward, const Picture& other, double SwayX,
               double SwayY, const std::function<void()>& before_showing = {});

}  // namespace vb
