#pragma once

#include "masks/mask_grid.h"
#include "platform/geometry.h"
#include "platform/picture.h"

namespace vb::scene_import {

// The figure that the automatic cut-out finds in `picture` searched whole: the cells of the
// picture proper (`placed`, without the border that fitting adds), whose rim is taken as
// background (the bottom one as likely background) and whose middle as likely figure (see
// AutoCutout::find_in).
MaskGrid mask_from_auto(const Picture& picture, Rect placed);

}  // namespace vb::scene_import
