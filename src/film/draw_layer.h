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
constexpr std::int32_t kLayerColumns = MaskGrid::kWidth - 1;
constexpr std::int32_t kLayerRows = MaskGrid::kHeight - 1;

// The window column of each picture column i = 1..735 (element i - 1) for a span from XStart
// to XEnd, before the sway: column 1 lands on XStart, column 735 on XEnd - 1.
std::array<std::int32_t, kLayerColumns> layer_columns(std::int32_t XStart, std::int32_t XEnd);

// What a layer reads of a mask: whether each cell (i, j), i = 1..735, j = 1..532, holds exactly
// 1. Where columns collide on one window column the last marked one stays, so each row keeps, for
// every column i, the last marked column up to i: a window column then finds its pixel in one
// look whatever number of columns land on it. A mask does not change while the film runs, so the
// film makes this once for all its frames.
class LayerMask {
  public:
    explicit LayerMask(const MaskGrid& mask);

    // Element i (0..735) is the last column up to i whose cell in row j is marked, 0 if none is.
    const std::uint16_t* last_marked_through(std::int32_t j) const {
        return last_through_.data() + std::size_t(j - 1) * (kLayerColumns + 1);
    }
    // The first and the last marked column of row j; first > last in a row without marks.
    std::int32_t first_marked(std::int32_t j) const { return first_[j - 1]; }
    std::int32_t last_marked(std::int32_t j) const { return last_marked_through(j)[kLayerColumns]; }

  private:
    std::vector<std::uint16_t> last_through_;
    std::array<std::int32_t, kLayerRows> first_{};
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
