#pragma once

#include <cstdint>

#include "masks/cell_pixel.h"
#include "masks/mask_grid.h"
#include "platform/color.h"
#include "platform/geometry.h"
#include "platform/picture.h"

namespace vb::editor {

// What the editor shows, in picture pixels: from pixel (0, 0) to the pixel of the last cell,
// (736, 533), so every cell and the picture's first column and row, which have none.
inline constexpr Point kLastCellPixel = picture_pixel_of_cell(MaskGrid::kWidth, MaskGrid::kHeight);
inline constexpr std::int32_t kImageWidth = kLastCellPixel.x + 1;
inline constexpr std::int32_t kImageHeight = kLastCellPixel.y + 1;
inline constexpr Rect kImageBounds{0, 0, kImageWidth, kImageHeight};

enum class ViewMode {
    kTint,    // marked cells tinted, the rest as the picture is
    kCutout,  // marked cells as the picture is, the rest a checkerboard: what the film cuts out
};

// Where the picture has no pixel (or could not be read).
inline constexpr Color kNeutral = rgb(128, 128, 128);
// Marked cells are blended half and half with this colour.
inline constexpr Color kTint = rgb(40, 220, 40);
// A colour of the composed image with this bit set stands for the checkerboard, which the view
// draws in its own pixels so that its squares keep their size at every zoom.
inline constexpr Color kCheckerFlag = 0x01000000;

// The pixels of image `area` as the mode shows them, from the picture and the grid, into `image`
// (kImageWidth x kImageHeight).
void compose(Picture& image, const Picture& picture, const MaskGrid& grid, ViewMode mode,
             const Rect& area);

// The image pixels that stand for the cells of `cells`.
Rect pixels_of_cells(const Rect& cells);

}  // namespace vb::editor
