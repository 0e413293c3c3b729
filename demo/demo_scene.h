#pragma once

#include <string>

#include "masks/mask_grid.h"
#include "platform/picture.h"

namespace vb::demo {

// The plain colour around the figures; the masks leave all of it out.
inline constexpr Color kFigureBackground = rgb(236, 232, 224);

// The scene in memory. The first layer of the film draws the first figure (front, or back when
// the panel has turned) through the secondary mask; the second layer draws the second figure
// (or the first one's back) through the primary mask.
struct DemoScene {
    Picture front;         // the first figure from the front
    Picture back;          // the first figure from the back
    Picture second_front;  // the second figure from the front
    Picture background;
    MaskGrid primary;    // the second figure's outline
    MaskGrid secondary;  // the first figure's outline
};

DemoScene make_demo_scene();

// Writes the six files into `folder` (which must exist). Throws AppError when a file cannot be
// written.
void write_demo_scene(const std::string& folder);

}  // namespace vb::demo
