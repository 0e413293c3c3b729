#include "film/draw_layer.h"

#include <algorithm>
#include <vector>

#include "masks/cell_pixel.h"
#include "platform/rounding.h"

namespace vb {

std::array<std::int32_t, kLayerColumns> layer_columns(std::int32_t XStart, std::int32_t XEnd) {
    std::array<std::int32_t, kLayerColumns> columns{};
    // X = XStart + ((XEnd - XStart - 1) * (i - 1)) / 734: the product is an integer, the
    // division and the addition are floating point, and the sum is rounded half to even, so a
    // span of 200 puts column 368 on exactly XStart + 99.5 and then on XStart + 100. The product
    // is taken in 64 bits so that no span can overflow it.
    const std::int64_t span = std::int64_t(XEnd) - XStart - 1;
    for (std::int32_t i = 1; i <= kLayerColumns; ++i) {
        const double offset = static_cast<double>(span * (i - 1)) / 734;
        columns[i - 1] = round_half_even(XStart + offset);
    }
    return columns;
}

MarkedRuns::MarkedRuns(const MaskGrid& mask) {
    for (std::int32_t i = 1; i <= kLayerColumns; ++i) {
        starts_[i - 1] = runs_.size();
        // The grid keeps its cells column after column: rows 1.. of column i follow each other.
        const std::int32_t* cells = mask.cells().data() + std::size_t(i - 1) * MaskGrid::kHeight;
        std::int32_t j = 0;
        while (j < kLayerRows) {
            while (j < kLayerRows && cells[j] != 1) ++j;
            const std::int32_t first = j;
            while (j < kLayerRows && cells[j] == 1) ++j;
            if (j > first) runs_.push_back(Run{first + 1, j - first});
        }
    }
    starts_[kLayerColumns] = runs_.size();
}

void DrawLayer(Canvas& canvas, const MarkedRuns& mask, std::int32_t XStart, std::int32_t XEnd,
               std::int32_t YBase, const Picture& rightward, const Picture& other, double SwayX,
               double SwayY) {
    const Picture& picture = XEnd > XStart ? rightward : other;
    const std::array<std::int32_t, kLayerColumns> columns = layer_columns(XStart, XEnd);
    const std::int32_t shift_x = round_half_even(SwayX);
    const std::int32_t top = YBase + round_half_even(SwayY);

    // Cells whose pixel lies beyond the edges of a smaller picture paint nothing.
    const Point last_cell = cell_of_picture_pixel(picture.width() - 1, picture.height() - 1);
    const std::int32_t last_column = std::min(kLayerColumns, last_cell.x);
    const std::int32_t last_row = std::min(kLayerRows, last_cell.y);
    if (last_column < 1 || last_row < 1) return;

    PixelBatch batch;
    batch.reserve(std::size_t(last_column) * std::size_t(last_row));
    // The layer walks the picture column by column, but a 736-pixel row is a stride that maps a
    // column onto a few cache sets only; so a band of columns is first read row by row into a
    // small column-major tile, from which the columns are cut out in their order.
    constexpr std::int32_t kBand = 16;
    std::vector<Color> tile(std::size_t(kBand) * kLayerRows);
    for (std::int32_t band = 1; band <= last_column; band += kBand) {
        const std::int32_t n = std::min(kBand, last_column - band + 1);
        for (std::int32_t j = 1; j <= last_row; ++j) {
            // Neighbouring cells stand for neighbouring pixels of one picture row.
            const Point first = picture_pixel_of_cell(band, j);
            const Color* row = picture.row(first.y) + first.x;
            for (std::int32_t k = 0; k < n; ++k)
                tile[std::size_t(k) * kLayerRows + (j - 1)] = row[k];
        }
        for (std::int32_t k = 0; k < n; ++k) {
            const std::int32_t i = band + k;
            const Color* column = tile.data() + std::size_t(k) * kLayerRows;
            for (const MarkedRuns::Run& run : mask.column(i)) {
                const std::int32_t count = std::min(run.count, last_row - run.first_row + 1);
                batch.add_run(columns[i - 1] + shift_x, top + run.first_row,
                              column + (run.first_row - 1), count);
            }
        }
    }
    canvas.draw_batch(batch);
}

}  // namespace vb
