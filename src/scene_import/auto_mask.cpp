#include "scene_import/auto_mask.h"

#include "editor/auto_cutout.h"
#include "masks/cell_pixel.h"

namespace vb::scene_import {

namespace {

constexpr std::int32_t kMarginParts = 10;

}  // namespace

Rect auto_mask_box(Rect placed) {
    const std::int32_t margin_x = placed.width() / kMarginParts;
    const std::int32_t margin_y = placed.height() / kMarginParts;
    const Point first = cell_of_picture_pixel(placed.left + margin_x, placed.top + margin_y);
    const Point last =
        cell_of_picture_pixel(placed.right - 1 - margin_x, placed.bottom - 1 - margin_y);
    return Rect{first.x, first.y, last.x + 1, last.y + 1}.intersect(
        Rect{1, 1, MaskGrid::kWidth + 1, MaskGrid::kHeight + 1});
}

MaskGrid mask_from_auto(const Picture& picture, Rect placed) {
    editor::AutoCutout cutout(picture);
    const Rect box = auto_mask_box(placed);
    if (!cutout.can_search(box)) return MaskGrid();
    return cutout.find(box, editor::CutoutHints());
}

}  // namespace vb::scene_import
