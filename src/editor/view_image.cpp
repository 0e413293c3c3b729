/*
 * Builds the editor's image from picture and mask, pixel by pixel within the requested area. In
 * cutout mode unmarked pixels get a flag instead of a colour, which render_view() later turns into
 * checker squares.
 */
#include "editor/view_image.h"

namespace vb::editor {

namespace {

constexpr Color blend_half(Color a, Color b) {
    // Each channel rounds down: the neutral 128, 128, 128 tinted gives 84, 174, 84.
    return rgb((red_of(a) + red_of(b)) / 2, (green_of(a) + green_of(b)) / 2,
               (blue_of(a) + blue_of(b)) / 2);
}

}  // namespace

void compose(Picture& image, const Picture& picture, const MaskGrid& grid, ViewMode mode,
             const Rect& area) {
    const Rect a = area.intersect(kImageBounds);
    for (std::int32_t py = a.top; py < a.bottom; ++py) {
        Color* out = image.row(py);
        for (std::int32_t px = a.left; px < a.right; ++px) {
            const Color base = picture.contains(px, py) ? picture.pixel(px, py) : kNeutral;
            const Point cell = cell_of_picture_pixel(px, py);
            const bool marked = grid.marked(cell.x, cell.y);
            if (mode == ViewMode::kTint)
                out[px] = marked ? blend_half(base, kTint) : base;
            else
                out[px] = marked ? base : kCheckerFlag;
        }
    }
}

Rect pixels_of_cells(const Rect& cells) {
    if (cells.empty()) return Rect{};
    // Only the first cell is converted; the size carries over because one cell stands for one
    // pixel.
    const Point first = picture_pixel_of_cell(cells.left, cells.top);
    return Rect{first.x, first.y, first.x + cells.width(), first.y + cells.height()};
}

}  // namespace vb::editor
