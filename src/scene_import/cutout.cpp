#include "scene_import/cutout.h"

#include <algorithm>
#include <cstdlib>

#include "masks/cell_pixel.h"

namespace vb::scene_import {

namespace {

// The one walk over the grid every mask shares: x outer, the cells' own order. A cell is marked
// when the picture pixel it brings into the film belongs to the figure; cells whose pixel lies
// outside the picture stay clear.
template <class IsFigure>
MaskGrid mask_where(std::int32_t width, std::int32_t height, IsFigure is_figure) {
    MaskGrid grid;
    const Rect picture{0, 0, width, height};
    for (std::int32_t x = 1; x <= MaskGrid::kWidth; ++x)
        for (std::int32_t y = 1; y <= MaskGrid::kHeight; ++y) {
            const Point pixel = picture_pixel_of_cell(x, y);
            if (picture.contains(pixel.x, pixel.y) && is_figure(pixel.x, pixel.y))
                grid.set_cell(x, y, 1);
        }
    return grid;
}

}  // namespace

Picture flatten_onto(const RgbaPicture& picture, Color backdrop) {
    Picture flat = Picture::unset(picture.width(), picture.height());
    for (std::int32_t y = 0; y < picture.height(); ++y) {
        Color* out = flat.row(y);
        for (std::int32_t x = 0; x < picture.width(); ++x) {
            const std::uint8_t* p = picture.pixel(x, y);
            out[x] = p[3] >= kFigureAlpha ? rgb(p[0], p[1], p[2]) : backdrop;
        }
    }
    return flat;
}

MaskGrid mask_from_alpha(const RgbaPicture& picture) {
    return mask_where(picture.width(), picture.height(), [&](std::int32_t x, std::int32_t y) {
        return picture.alpha(x, y) >= kFigureAlpha;
    });
}

MaskGrid mask_from_key(const Picture& picture, Color key, int tolerance) {
    const auto differs = [tolerance](unsigned a, unsigned b) {
        return std::abs(int(a) - int(b)) > tolerance;
    };
    return mask_where(picture.width(), picture.height(), [&](std::int32_t x, std::int32_t y) {
        const Color c = picture.pixel(x, y);
        return differs(red_of(c), red_of(key)) || differs(green_of(c), green_of(key)) ||
               differs(blue_of(c), blue_of(key));
    });
}

bool has_transparency(const RgbaPicture& picture, Rect area) {
    for (std::int32_t y = area.top; y < area.bottom; ++y)
        for (std::int32_t x = area.left; x < area.right; ++x)
            if (picture.alpha(x, y) < 255) return true;
    return false;
}

std::int64_t marked_cells(const MaskGrid& grid) {
    return std::count(grid.cells().begin(), grid.cells().end(), 1);
}

}  // namespace vb::scene_import
