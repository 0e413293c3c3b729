#include "film/frame_pictures.h"

#include "film/draw_layer.h"
#include "platform/bitmap_file.h"
#include "scene/scene_files.h"

namespace vb {

namespace {

// A layer copies picture pixels up to column 735 and row 532 and no further, so a larger picture
// is decoded only that far: a 4000 x 3000 one would otherwise cost 48 MB and most of a frame. A
// picture the frame does not draw is only checked: of a part of no pixels, nothing is decoded.
Picture load_layer_picture(const char* file_name, bool drawn) {
    return drawn ? load_bitmap_top_left(file_name, kLayerColumns + 1, kLayerRows + 1)
                 : load_bitmap_top_left(file_name, 0, 0);
}

}  // namespace

FramePictures load_frame_pictures(const PanelScreenCorners& corners) {
    FramePictures pictures;
    pictures.first_figure =
        load_layer_picture(scene::kFirstFigurePicture, corners.TopRight.x > corners.BaseLeft.x);
    pictures.back = load_layer_picture(scene::kBackPicture, true);
    pictures.second_figure =
        load_layer_picture(scene::kSecondFigurePicture, corners.BaseLeft.x > corners.TopRight.x);
    return pictures;
}

}  // namespace vb
