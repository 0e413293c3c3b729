/*
 * Converts the placed pixel rectangle to cells and searches them for the figure.
 */
#include "scene_import/auto_mask.h"

#include "editor/auto_cutout.h"
#include "masks/cell_pixel.h"

namespace vb::scene_import {

MaskGrid mask_from_auto(const Picture& picture, Rect placed) {
    const Point first = cell_of_picture_pixel(placed.left, placed.top);
    // Right and bottom are exclusive: a right of 736 makes pixel 735 the last.
    const Point last = cell_of_picture_pixel(placed.right - 1, placed.bottom - 1);
    const Rect area = Rect{first.x, first.y, last.x + 1, last.y + 1}.intersect(
        Rect{1, 1, MaskGrid::kWidth + 1, MaskGrid::kHeight + 1});
    return editor::AutoCutout(picture).find_in(area);
}

}  // namespace vb::scene_import
