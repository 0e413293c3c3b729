#pragma once

#include <array>
#include <cstdint>
#include <span>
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

// What a layer reads of a mask: in each of its columns 1..735, the runs of rows 1..532 whose
// cells hold exactly 1, top to bottom. A mask does not change while the film runs, so the film
// finds them once for all its frames.
class MarkedRuns {
  public:
    struct Run {
        std::int32_t first_row;
        std::int32_t count;
    };

    explicit MarkedRuns(const MaskGrid& mask);
    std::span<const Run> column(std::int32_t i) const {
        return std::span<const Run>(runs_).subspan(starts_[i - 1], starts_[i] - starts_[i - 1]);
    }

  private:
    std::vector<Run> runs_;
    std::array<std::size_t, kLayerColumns + 1> starts_{};
};

// Paints the pixels (i, j) whose mask cell is exactly 1 onto the canvas at window column
// layer_columns(XStart, XEnd)[i - 1] + round_half_even(SwayX), row YBase + j +
// round_half_even(SwayY), from `rightward` when XEnd > XStart and from `other` otherwise. Columns
// are painted from 1 to 735, rows from 1 to 532 within each, so where columns collide the higher
// one stays. The copies reach the canvas as one batch. The mask comes as its marked runs, found
// once for the film.
void DrawLayer(Canvas& canvas, const MarkedRuns& mask, std::int32_t XStart, std::int32_t XEnd,
               std::int32_t YBase, const Picture& rightward, const Picture& other, double SwayX,
               double SwayY);

}  // namespace vb
