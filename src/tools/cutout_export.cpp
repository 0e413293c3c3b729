#include "masks/cell_pixel.h"
#include "scene/scene_files.h"
#include "tools/cutout_rule.h"
#include "tools/mask_tools.h"
#include "tools/tools_picture.h"

namespace vb {

namespace {

// Copies rectangle R of every marked cell, in the order of the cells, into the cut-out and gives
// back the same copies for the window as one batch. A source pixel off the picture copies nothing,
// and the cut-out takes only the copies that fall inside it.
PixelBatch copy_marked_pixels(const Picture& picture, const MaskGrid& primary, Picture& cutout) {
    PixelBatch window;
    window.reserve(MaskGrid::kCellCount);
    for (std::int32_t x = 1; x <= MaskGrid::kWidth; ++x) {
        for (std::int32_t y = 1; y <= MaskGrid::kHeight; ++y) {
            if (!primary.marked(x, y)) continue;
            // The rectangle is in cells; the copy takes the pixels those cells stand for.
            const Rect cells = cutout_rect(primary, x, y);
            const Point first = picture_pixel_of_cell(cells.left, cells.top);
            const Rect r{first.x, first.y, first.x + cells.width(), first.y + cells.height()};
            for (std::int32_t py = r.top; py < r.bottom; ++py) {
                for (std::int32_t px = r.left; px < r.right; ++px) {
                    if (!picture.contains(px, py)) continue;
                    window.add(px, py, picture.pixel(px, py));
                    if (cutout.contains(px, py)) cutout.set_pixel(px, py, picture.pixel(px, py));
                }
            }
        }
    }
    return window;
}

}  // namespace

void export_cutout(Canvas& canvas, const MaskGrid& primary) {
    const Picture picture = load_tools_picture();
    // Nothing paints the export's background; its pixels that receive no copy stay black, the
    // content of a new picture.
    Picture cutout(kCutoutWidth, kCutoutHeight, clBlack);
    // The batch goes as soon as it is drawn, so that its memory serves the file's bytes.
    canvas.draw_batch(copy_marked_pixels(picture, primary, cutout));
    // The window shows the cut-out even when the file then cannot be written.
    save_bitmap_file(scene::kCutoutFile, cutout);
}

}  // namespace vb
