#include "film/frame_pictures.h"

#include "film/draw_layer.h"
#include "masks/cell_pixel.h"
#include "platform/bitmap_file.h"
#include "scene/scene_files.h"

namespace vb {

Picture& frame_picture(FramePictures& pictures, std::size_t number) {
    return number == 0   ? pictures.first_figure
           : number == 1 ? pictures.back
                         : pictures.second_figure;
}

Picture load_frame_picture(std::size_t number, const PanelScreenCorners& corners) {
    const char* const files[kFramePictureCount] = {scene::kFirstFigurePicture, scene::kBackPicture,
                                                   scene::kSecondFigurePicture};
    const bool drawn[kFramePictureCount] = {corners.TopRight.x > corners.BaseLeft.x, true,
                                            corners.BaseLeft.x > corners.TopRight.x};
    // A layer copies the picture pixels of cells up to column 735 and row 532 and no further, so
    // a larger picture is decoded only that far: a 4000 x 3000 one would otherwise cost 48 MB and
    // most of a frame. Of a picture the frame does not draw, a part of no pixels: nothing is
    // decoded.
    const Point last = picture_pixel_of_cell(kLayerColumns, kLayerRows);
    return drawn[number] ? load_bitmap_top_left(files[number], last.x + 1, last.y + 1)
                         : load_bitmap_top_left(files[number], 0, 0);
}

}  // namespace vb
