#pragma once

#include <cstddef>

#include "film/projection.h"
#include "platform/picture.h"

namespace vb {

// The three pictures of a frame, read anew from their files for every frame.
struct FramePictures {
    Picture first_figure;   // scene::kFirstFigurePicture
    Picture back;           // scene::kBackPicture
    Picture second_figure;  // scene::kSecondFigurePicture
};

// A frame's pictures, numbered in the order they are loaded: the first figure, the back, the
// second figure.
inline constexpr std::size_t kFramePictureCount = 3;
Picture& frame_picture(FramePictures& pictures, std::size_t number);

// Loads picture `number` of the frame whose panel projects to `corners` from the current folder,
// only as far as the frame's layers read it: the top-left 736 x 533 pixels (the whole of a
// smaller picture) of a picture the frame draws, nothing of the figure it does not draw (layer 1
// draws the first figure only when TopRight.x > BaseLeft.x, layer 2 the second only when
// BaseLeft.x > TopRight.x). The file is opened and checked all the same: throws the AppError
// that loading it whole would throw.
Picture load_frame_picture(std::size_t number, const PanelScreenCorners& corners);

}  // namespace vb
