#include "film/draw_layer.h"

#include <algorithm>
#include <vector>

#include "film/layer_row.h"
#include "masks/cell_pixel.h"
#include "platform/prefetch.h"
#include "platform/rounding.h"

namespace vb {

namespace {

// The marked cells a layer can paint from a picture that has columns up to `last_column` and
// rows up to `last_row`: the rows and columns that hold any. Empty when none is marked.
struct MarkedExtent {
    std::int32_t first_column = 1, last_column = 0;
    std::int32_t first_row = 1, last_row = 0;
    bool empty() const { return last_row < first_row; }
};

MarkedExtent marked_extent(const LayerMask& mask, std::int32_t last_column, std::int32_t last_row) {
    MarkedExtent e;
    e.first_column = last_column + 1;
    for (std::int32_t j = 1; j <= last_row; ++j) {
        // A picture narrower than the grid ends some rows' marks early.
        const std::int32_t last = mask.last_marked_through(j)[last_column];
        if (last == 0) continue;
        if (e.empty()) e.first_row = j;
        e.last_row = j;
        e.first_column = std::min(e.first_column, mask.first_marked(j));
        e.last_column = std::max(e.last_column, last);
    }
    return e;
}

}  // namespace

std::array<std::int32_t, kLayerColumns> layer_columns(std::int32_t XStart, std::int32_t XEnd) {
    std::array<std::int32_t, kLayerColumns> columns{};
    // X = XStart + ((XEnd - XStart - 1) * (i - 1)) / 734: the product is an integer, the
    // division and the addition are floating point, and the sum is rounded half to even, so a
    // span of 200 puts column 368 on exactly XStart + 99.5 and then on XStart + 100. The product
    // is taken in 64 bits so that no span can overflow it.
    const std::int64_t span = std::int64_t(XEnd) - XStart - 1;
    for (std::int32_t i = 1; i <= kLayerColumns; ++i) {
        const double offset = static_cast<double>(span * (i - 1)) / (kLayerColumns - 1);
        columns[i - 1] = round_half_even(XStart + offset);
    }
    return columns;
}

LayerMask::LayerMask(const MaskGrid& mask)
    // One element more at the end, for a row painter that loads two at once.
    : last_through_(std::size_t(kLayerColumns + 1) * kLayerRows + 1) {
    // The grid keeps its cells column after column; the rows are made column by column too, each
    // column's marks carrying the last one of the column before.
    for (std::int32_t j = 1; j <= kLayerRows; ++j) {
        last_through_[std::size_t(j - 1) * (kLayerColumns + 1)] = 0;
        first_[j - 1] = kLayerColumns + 1;
    }
    for (std::int32_t i = 1; i <= kLayerColumns; ++i) {
        const std::int32_t* cells = mask.cells().data() + std::size_t(i - 1) * MaskGrid::kHeight;
        for (std::int32_t j = 1; j <= kLayerRows; ++j) {
            std::uint16_t* through =
                last_through_.data() + std::size_t(j - 1) * (kLayerColumns + 1);
            const bool marked = cells[j - 1] == 1;
            through[i] = marked ? std::uint16_t(i) : through[i - 1];
            if (marked && first_[j - 1] > kLayerColumns) first_[j - 1] = i;
        }
    }
}

void DrawLayer(Canvas& canvas, const LayerMask& mask, std::int32_t XStart, std::int32_t XEnd,
               std::int32_t YBase, const Picture& rightward, const Picture& other, double SwayX,
               double SwayY, const std::function<void()>& before_showing) {
    const Picture& picture = XEnd > XStart ? rightward : other;
    // Cells whose pixel lies beyond the edges of a smaller picture paint nothing.
    const Point last_cell = cell_of_picture_pixel(picture.width() - 1, picture.height() - 1);
    const std::int32_t last_column = std::min(kLayerColumns, last_cell.x);
    const std::int32_t last_row = std::min(kLayerRows, last_cell.y);
    if (last_column < 1 || last_row < 1) return;
    const MarkedExtent marked = marked_extent(mask, last_column, last_row);
    if (marked.empty()) return;

    // The window column of every picture column, swayed. They run one way, rightwards or
    // leftwards, so the columns landing in any range of window columns follow each other.
    std::array<std::int32_t, kLayerColumns> x = layer_columns(XStart, XEnd);
    const std::int32_t shift_x = round_half_even(SwayX);
    for (std::int32_t& column : x) column += shift_x;
    const std::int32_t top = YBase + round_half_even(SwayY);
    const std::int32_t left_end = x[marked.first_column - 1];
    const std::int32_t right_end = x[marked.last_column - 1];
    const Rect bounds{std::min(left_end, right_end), top + marked.first_row,
                      std::max(left_end, right_end) + 1, top + marked.last_row + 1};

    // Two copies land on the same pixel only from the same row and from columns that collide, and
    // then the higher column is copied later. So each window column of a row takes the pixel of
    // the last marked column among those landing on it, if any is marked: the result of the copies
    // column after column, at a cost that goes with the window columns painted, whatever the shape
    // of the marks and however many columns collide.
    canvas.paint_area(bounds, [&](const Rect& part, Color* pixels, std::ptrdiff_t stride) {
        std::int32_t first = marked.first_column, last = marked.last_column;
        const auto inside = [&](std::int32_t i) {
            return x[i - 1] >= part.left && x[i - 1] < part.right;
        };
        while (first <= last && !inside(first)) ++first;
        while (last >= first && !inside(last)) --last;
        // The columns landing on each window column of the part, lowest[d] to highest[d] for
        // window column part.left + d; none where lowest > highest. The columns run one way, so
        // those landing on one window column follow each other.
        std::vector<std::uint16_t> lowest(std::size_t(part.width()), kLayerColumns + 1);
        std::vector<std::uint16_t> highest(std::size_t(part.width()), 0);
        for (std::int32_t i = first; i <= last; ++i) {
            const std::int32_t d = x[i - 1] - part.left;
            lowest[d] = std::min(lowest[d], std::uint16_t(i));
            highest[d] = std::uint16_t(i);
        }
        for (std::int32_t y = part.top; y < part.bottom && first <= last; ++y) {
            const std::int32_t j = y - top;
            const std::int32_t from = std::max(first, mask.first_marked(j));
            const std::int32_t to = std::min(last, mask.last_marked(j));
            if (from > to) continue;
            // The window columns that columns from..to reach.
            const std::int32_t d_from = std::min(x[from - 1], x[to - 1]) - part.left;
            const std::int32_t d_to = std::max(x[from - 1], x[to - 1]) - part.left;
            // The picture was just decoded on the other core and the gathers wait for every line
            // they miss: the next row's pixels are fetched ahead while this one is painted.
            if (j + 1 < picture.height())
                prefetch(picture.row(j + 1) + from, std::size_t(to - from + 1) * sizeof(Color));
            // So is the area read back, on a window filled by the X server on the other core.
            if (y + 1 < part.bottom)
                prefetch(pixels + (y + 1 - part.top) * stride + d_from,
                         std::size_t(d_to - d_from + 1) * sizeof(Color), true);
            // Cell (i, j) stands for pixel (i, j) of the picture.
            paint_layer_row(lowest.data() + d_from, highest.data() + d_from,
                            mask.last_marked_through(j), picture.row(picture_pixel_of_cell(0, j).y),
                            pixels + (y - part.top) * stride + d_from, d_to - d_from + 1);
        }
        if (before_showing) before_showing();
    });
}

}  // namespace vb
