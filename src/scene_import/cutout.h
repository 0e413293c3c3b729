#pragma once

#include <cstdint>

#include "masks/mask_grid.h"
#include "platform/geometry.h"
#include "platform/picture.h"
#include "scene_import/rgba_picture.h"

namespace vb::scene_import {

// The masks made here follow the film's rule: cell (x, y) is picture pixel (x, y), for x from 1
// to 736 and y from 1 to 533. Pixel column 0 and row 0 have no cell, and a cell whose pixel lies
// outside the picture is never marked.

// The alpha from which a pixel belongs to the figure: the film draws it, in its own colour.
inline constexpr std::uint8_t kFigureAlpha = 128;

// The picture on a plain `backdrop`: the figure's pixels (alpha from kFigureAlpha) keep their
// own colours exactly, soft edges too; the hidden ones take the backdrop's. Mixed with the
// backdrop, a soft edge would bring its colour into the film as a fringe.
Picture flatten_onto(const RgbaPicture& picture, Color backdrop);

// Marks the cells whose pixel has an alpha of at least kFigureAlpha.
MaskGrid mask_from_alpha(const RgbaPicture& picture);

// Marks the cells whose pixel differs from `key` by more than `tolerance` in red, green or blue.
MaskGrid mask_from_key(const Picture& picture, Color key, int tolerance);

// Whether some pixel within `area` is less than fully opaque.
bool has_transparency(const RgbaPicture& picture, Rect area);

// The cells that hold exactly 1.
std::int64_t marked_cells(const MaskGrid& grid);

}  // namespace vb::scene_import
