#include "film/draw_layer.h"

#include <algorithm>

#include "platform/rounding.h"

namespace vb {

std::array<std::int32_t, kLayerColumns> LayerColumns(std::int32_t XStart, std::int32_t XEnd) {
    std::array<std::int32_t, kLayerColumns> columns{};
    // X = XStart + ((XEnd - XStart - 1) * (i - 1)) / 734: the product is an integer, the
    // division and the addition are floating point, and the sum is rounded half to even, so a
    // span of 200 puts column 368 on exactly XStart + 99.5 and then on XStart + 100. The product
    // is taken in 64 bits so that no span can overflow it.
    const std::int64_t span = std::int64_t(XEnd) - XStart - 1;
    for (std::int32_t i = 1; i <= kLayerColumns; ++i) {
        const double offset = static_cast<double>(span * (i - 1)) / 734;
        columns[i - 1] = Round(XStart + offset);
    }
    return columns;
}

void DrawLayer(Canvas& canvas, const MaskGrid& mask, std::int32_t XStart, std::int32_t XEnd,
               std::int32_t YBase, const Picture& rightward, const Picture& other, double SwayX,
               double SwayY) {
    const Picture& picture = XEnd > XStart ? rightward : other;
    const std::array<std::int32_t, kLayerColumns> columns = LayerColumns(XStart, XEnd);
    const std::int32_t shift_x = Round(SwayX);
    const std::int32_t top = YBase + Round(SwayY);

    // Pixels beyond the edges of a smaller picture paint nothing.
    const std::int32_t last_column = std::min(kLayerColumns, picture.width() - 1);
    const std::int32_t last_row = std::min(kLayerRows, picture.height() - 1);

    PixelBatch batch;
    batch.reserve(std::size_t(std::max(last_column, 0)) * std::size_t(std::max(last_row, 0)));
    for (std::int32_t i = 1; i <= last_column; ++i) {
        const std::int32_t x = columns[i - 1] + shift_x;
        for (std::int32_t j = 1; j <= last_row; ++j) {
            if (mask.cell(i, j) != 1) continue;
            batch.add(x, top + j, picture.pixel(i, j));
        }
    }
    canvas.draw_batch(batch);
}

}  // namespace vb
