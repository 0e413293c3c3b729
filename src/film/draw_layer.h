#pragma once

#include <array>
#include <cstdint>

#include "masks/mask_grid.h"
#include "platform/canvas.h"
#include "platform/picture.h"

namespace vb {

// A layer reads mask columns 1..735 and rows 1..532: the grid's last column and row never paint.
constexpr std::int32_t kLayerColumns = 735;
constexpr std::int32_t kLayerRows = 532;

// The window column of each picture column i = 1..735 (element i - 1) for a span from XStart
// to XEnd, before the sway: column 1 lands on XStart, column 735 on XEnd - 1.
std::array<std::int32_t, kLayerColumns> LayerColumns(std::int32_t XStart, std::int32_t XEnd);

// Paints the pixels (i, j) whose mask cell is exactly 1 onto the canvas at window column
// LayerColumns(XStart, XEnd)[i - 1] + Round(SwayX), row YBase + j + Round(SwayY), from
// `rightward` when XEnd > XStart and from `other` otherwise. Columns are painted from 1 to 735,
// rows from 1 to 532 within each, so where columns collide the higher one stays. The copies
// reach the canvas as one batch.
void DrawLayer(Canvas& canvas, const MaskGrid& mask, std::int32_t XStart, std::int32_t XEnd,
               std::int32_t YBase, const Picture& rightward, const Picture& other, double SwayX,
               double SwayY);

}  // namespace vb
