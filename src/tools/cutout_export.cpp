#include "platform/bitmap/bitmap_file.h"
#include "tools/cutout_rule.h"
#include "tools/mask_tools.h"
#include "tools/palette_selection.h"

namespace vb {

void ExportCutout(Canvas& canvas, const MaskGrid& primary) {
    const Picture picture = load_bitmap_file(kMarkingPictureFile);
    // Nothing paints the export's background; its pixels that receive no copy stay black, the
    // content of a new picture.
    Picture cutout(kCutoutWidth, kCutoutHeight, clBlack);
    const PaletteSelection palette(canvas, picture);

    // Rectangle R of every marked cell goes first to the window, then into the cut-out, in the
    // order of the cells: the window copies are gathered into one batch.
    PixelBatch window;
    for (std::int32_t x = 1; x <= MaskGrid::kWidth; ++x) {
        for (std::int32_t y = 1; y <= MaskGrid::kHeight; ++y) {
            if (!primary.marked(x, y)) continue;
            const Rect r = cutout_rect(primary, x, y);
            for (std::int32_t py = r.top; py < r.bottom; ++py) {
                for (std::int32_t px = r.left; px < r.right; ++px) {
                    // A source pixel off the picture copies nothing.
                    if (!picture.contains(px, py)) continue;
                    window.add(px, py, picture.pixel(px, py));
                    if (cutout.contains(px, py)) cutout.set_pixel(px, py, picture.pixel(px, py));
                }
            }
        }
    }
    canvas.draw_batch(window);
    // The window shows the cut-out even when the file then cannot be written.
    save_bitmap_file(kCutoutFile, cutout);
}

}  // namespace vb
