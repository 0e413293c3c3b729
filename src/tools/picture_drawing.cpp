#include "tools/mask_tools.h"
#include "tools/tools_picture.h"

namespace vb {

namespace {

// Draws "moi_nu.bmp" 1:1 with one copy per pixel, column by column from the left and each column
// from the top, over window pixels 1..736 x 1..533: the picture's pixel column 0 and row 0 are not
// drawn. `cleared`, when given, has every cell set to 0 on the way. The 392,288 copies reach the
// window as one batch.
void draw_picture_pixel_by_pixel(Canvas& canvas, MaskGrid* cleared) {
    const Picture picture = load_tools_picture();
    PixelBatch batch;
    batch.reserve(MaskGrid::kCellCount);
    for (std::int32_t x = 1; x <= MaskGrid::kWidth; ++x) {
        for (std::int32_t y = 1; y <= MaskGrid::kHeight; ++y) {
            if (cleared != nullptr) cleared->set_cell(x, y, 0);
            // A copy whose source pixel lies off the picture (a picture of 736 x 533 has no
            // column 736 nor row 533) paints nothing.
            if (picture.contains(x, y)) batch.add(x, y, picture.pixel(x, y));
        }
    }
    canvas.draw_batch(batch);
}

}  // namespace

void start_marking_afresh(Canvas& canvas, MaskGrid& primary, MarkingState& state) {
    // The cursor moves before the picture is loaded, so it has moved even when the load fails.
    state.MaskCursor = Point{1, 1};
    draw_picture_pixel_by_pixel(canvas, &primary);
}

void redraw_picture(Canvas& canvas) { draw_picture_pixel_by_pixel(canvas, nullptr); }

}  // namespace vb
