#include "tools/mask_tools.h"
#include "tools/tools_picture.h"

namespace vb {

void show_marks(Canvas& canvas, const MaskGrid& primary) {
    // The pen turns blue first and stays blue, even when the picture then fails to load.
    canvas.set_pen_color(clBlue);
    // Nothing of the picture is drawn; it is read so that the command fails, as the others do,
    // when the picture is missing or unreadable.
    load_tools_picture();
    // One pen dot on every cell equal to exactly 1 (a 2 from a mask file is not a mark), all of
    // them in one batch.
    PixelBatch batch;
    batch.reserve(MaskGrid::kCellCount);
    for (std::int32_t x = 1; x <= MaskGrid::kWidth; ++x)
        for (std::int32_t y = 1; y <= MaskGrid::kHeight; ++y)
            if (primary.marked(x, y)) batch.add(x, y, canvas.pen_color());
    canvas.draw_batch(batch);
}

}  // namespace vb
