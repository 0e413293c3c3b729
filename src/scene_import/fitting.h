#pragma once

#include <cstdint>

#include "masks/mask_grid.h"
#include "platform/geometry.h"

namespace vb::scene_import {

struct Size {
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// The figures' pictures are the size of the mask grid, so that every cell has its pixel.
inline constexpr Size kFigureSize{MaskGrid::kWidth, MaskGrid::kHeight};
// The largest background the zoom is given; larger ones are shrunk to fit inside.
inline constexpr Size kLargestBackground{2048, 1536};

// `picture` scaled, proportions kept, until it fills `box` in one direction and fits inside it
// in the other; smaller pictures grow, larger ones shrink. A side is never less than 1.
Size fit_into(Size picture, Size box);

// `picture` as it is when it fits inside `box`, otherwise shrunk as fit_into does.
Size shrink_into(Size picture, Size box);

// Where a picture of `size` lies, centred in `box`.
Rect centred_in(Size size, Size box);

// The largest shrink a JPEG decoder can apply while reading `source` (1, 2, 4 or 8) whose picture
// is still at least `target` in both directions, so that the final shrink has pixels to work on
// (and a picture one pixel high is never shrunk to none).
int jpeg_shrink_for(Size source, Size target);

// The largest whole factor a WebP decoder can shrink `source` by while reading it whose picture is
// still at least `target` in both directions (1 when none is).
int webp_shrink_for(Size source, Size target);

}  // namespace vb::scene_import
