#include "film/draw_layer.h"

#include <algorithm>

#include "masks/cell_pixel.h"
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

// Rows whose marks go on past the picture's last column (a picture narrower than the grid) are
// searched for their last mark inside it.
std::int32_t last_marked_up_to(const LayerMask& mask, std::int32_t j, std::int32_t last_column) {
    std::int32_t i = std::min(mask.last_marked(j), last_column);
    const std::uint8_t* marks = mask.row(j);
    while (i >= mask.first_marked(j) && marks[i - 1] == 0) --i;
    return i;
}

MarkedExtent marked_extent(const LayerMask& mask, std::int32_t last_column, std::int32_t last_row) {
    MarkedExtent e;
    e.first_column = last_column + 1;
    for (std::int32_t j = 1; j <= last_row; ++j) {
        if (mask.first_marked(j) > last_column) continue;
        const std::int32_t last = last_marked_up_to(mask, j, last_column);
        if (last < mask.first_marked(j)) continue;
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
        const double offset = static_cast<double>(span * (i - 1)) / 734;
        columns[i - 1] = round_half_even(XStart + offset);
    }
    return columns;
}

LayerMask::LayerMask(const MaskGrid& mask) : marks_(std::size_t(kLayerColumns) * kLayerRows) {
    // The grid keeps its cells column after column; the marks go row after row.
    for (std::int32_t i = 1; i <= kLayerColumns; ++i) {
        const std::int32_t* cells = mask.cells().data() + std::size_t(i - 1) * MaskGrid::kHeight;
        for (std::int32_t j = 1; j <= kLayerRows; ++j)
            marks_[std::size_t(j - 1) * kLayerColumns + (i - 1)] = cells[j - 1] == 1;
    }
    for (std::int32_t j = 1; j <= kLayerRows; ++j) {
        const std::uint8_t* marks = row(j);
        std::int32_t first = 1, last = kLayerColumns;
        while (first <= kLayerColumns && marks[first - 1] == 0) ++first;
        while (last >= first && marks[last - 1] == 0) --last;
        first_[j - 1] = first;
        last_[j - 1] = last;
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
    // then the higher column is copied later. So painting row by row, each row's columns in
    // ascending order, leaves exactly what the copies column after column leave, at a cost that
    // goes with the pixels whatever the shape of the marks.
    canvas.paint_area(bounds, [&](const Rect& part, Color* pixels, std::ptrdiff_t stride) {
        std::int32_t first = marked.first_column, last = marked.last_column;
        const auto inside = [&](std::int32_t i) {
            return x[i - 1] >= part.left && x[i - 1] < part.right;
        };
        while (first <= last && !inside(first)) ++first;
        while (last >= first && !inside(last)) --last;
        std::array<std::int32_t, kLayerColumns> offset;  // of column i's pixel in a row, at i - 1
        for (std::int32_t i = first; i <= last; ++i) offset[i - 1] = x[i - 1] - part.left;
        for (std::int32_t y = part.top; y < part.bottom; ++y) {
            const std::int32_t j = y - top;
            const std::int32_t from = std::max(first, mask.first_marked(j));
            const std::int32_t to = std::min(last, mask.last_marked(j));
            if (from > to) continue;
            const std::uint8_t* marks = mask.row(j);
            // Neighbouring cells stand for neighbouring pixels of one picture row.
            const Point first_pixel = picture_pixel_of_cell(from, j);
            const Color* source = picture.row(first_pixel.y) + first_pixel.x;
            Color* out = pixels + (y - part.top) * stride;
            // The choice is made by masking, not by a branch: the marks of a ragged figure are
            // too irregular for the processor to guess, and a wrong guess costs more than the
            // copy itself.
            for (std::int32_t i = from; i <= to; ++i) {
                Color& pixel = out[offset[i - 1]];
                const Color take = Color(0) - marks[i - 1];  // all ones where marked
                pixel ^= (pixel ^ source[i - from]) & take;
            }
        }
        if (before_showing) before_showing();
    });
}

}  // namespace vb
