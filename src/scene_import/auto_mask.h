#pragma once

#include "masks/mask_grid.h"
#include "platform/geometry.h"
#include "platform/picture.h"

namespace vb::scene_import {

// The box the automatic cut-out looks in: the picture proper (`placed`, without the border that
// fitting adds) less a tenth of its width and height on each side, in cells. A figure
// photographed whole rarely reaches the edges, and the cut-out learns the background's colours
// from what lies outside the box: on the pictures of bench/README.md a tenth found the figures
// best (a twentieth, 0.80 on average, left too little background to learn from; an eighth cut
// off more of the figures than it gained).
Rect auto_mask_box(Rect placed);

// The figure that the automatic cut-out finds in `picture` inside auto_mask_box(placed).
MaskGrid mask_from_auto(const Picture& picture, Rect placed);

}  // namespace vb::scene_import
