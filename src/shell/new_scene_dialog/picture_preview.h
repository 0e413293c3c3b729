#pragma once

#include <string>

#include "platform/picture.h"
#include "scene_import/fitting.h"

namespace vb {

// The picture `file` as the scene maker makes it for a figure (`figure`: fitted into the figure's
// size on its border) or for the background (its own proportions), shrunk to fit inside `box` by
// averaging, for the dialog's small previews. Read by the scene maker's library, so a picture it
// cannot read shows its reason here already: throws its ImportError.
Picture picture_preview(const std::string& file, bool figure, scene_import::Size box);

// `picture` shrunk to fit inside `box`, proportions kept: each pixel the average of the pixels
// it covers.
Picture shrink_by_averaging(const Picture& picture, scene_import::Size box);

}  // namespace vb
