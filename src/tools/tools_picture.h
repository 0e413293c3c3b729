#pragma once

#include "masks/cell_pixel.h"
#include "masks/mask_grid.h"
#include "platform/bitmap_file.h"
#include "scene/scene_files.h"

namespace vb {

// "moi_nu.bmp" as far as the mask tools reach it: pixels (0, 0) to the last cell's. They draw and
// copy nothing beyond, so a larger picture is read only that far, at the cost of that part
// whatever size its file declares.
inline Picture load_tools_picture() {
    const Point last = picture_pixel_of_cell(MaskGrid::kWidth, MaskGrid::kHeight);
    return load_bitmap_top_left(scene::kSecondFigurePicture, last.x + 1, last.y + 1);
}

}  // namespace vb
