#include "platform/heap_policy.h"
#include "tools/mask_tools.h"
#include "tools/palette_selection.h"
#include "tools/tools_picture.h"

namespace vb {

void show_marks(Canvas& canvas, const MaskGrid& primary) {
    keep_freed_buffers_in_heap();
    // The pen turns blue first and stays blue, even when the picture then fails to load.
    canvas.set_pen_color(clBlue);
    // The picture is loaded for its palette only; nothing of it is drawn.
    const Picture picture = load_tools_picture();
    const PaletteSelection palette(canvas, picture);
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
