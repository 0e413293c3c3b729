#pragma once

#include "film/projection.h"
#include "platform/picture.h"

namespace vb {

// The three pictures of a frame, read anew from their files for every frame.
struct FramePictures {
    Picture first_figure;   // scene::kFirstFigurePicture
    Picture back;           // scene::kBackPicture
    Picture second_figure;  // scene::kSecondFigurePicture
};

// Loads the three pictures of the frame whose panel projects to `corners` from the current
// folder, in this order, each only as far as the frame's layers read it: the top-left 736 x 533
// pixels (the whole of a smaller picture) of those it draws, nothing of the figure it does not
// draw (layer 1 draws the first figure only when TopRight.x > BaseLeft.x, layer 2 the second only
// when BaseLeft.x > TopRight.x). Every file is opened and checked all the same, so a picture
// that could not be loaded whole fails here too, and the first such in that order is the one
// that throws its AppError.
FramePictures load_frame_pictures(const PanelScreenCorners& corners);

}  // namespace vb
