// The mask tools' whole operations on the in-memory canvas: picture load, the batch, the grid
// walk and, for the export, the file written. Run from any folder; the fixture picture goes into
// a temporary folder that becomes the current one.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "masks/mask_grid.h"
#include "platform/bitmap_file.h"
#include "support/scratch_folder.h"
#include "platform/memory_canvas.h"
#include "scene/scene_files.h"
#include "tools/mask_tools.h"

namespace {

using namespace vb;

// A folder with a 736 x 533 "moi_nu.bmp", current for the whole run.
class Scene {
  public:
    Scene() {
        Picture picture(736, 533);
        for (std::int32_t y = 0; y < 533; ++y)
            for (std::int32_t x = 0; x < 736; ++x) picture.set_pixel(x, y, rgb(x, y, x ^ y));
        save_bitmap_file(scene::kSecondFigurePicture, picture);
    }

  private:
    test_support::ScratchFolder folder_{"vb-tools-bench"};
};

Scene& scene() {
    static Scene s;
    return s;
}

// range(0) == 0: the window's client area at its stored size, with the three buttons and the
// scroll bar; 1: a surface showing the whole grid.
MemoryCanvas window(const benchmark::State& state) {
    if (state.range(0) == 1) return MemoryCanvas(760, 560, rgb(212, 208, 200));
    MemoryCanvas canvas(696, 480, rgb(212, 208, 200));
    for (std::int32_t left : {8, 112, 216}) canvas.add_control(Rect{left, 428, left + 97, 453});
    canvas.add_control(Rect{680, 0, 696, 480});
    return canvas;
}

MaskGrid all_marked() {
    MaskGrid grid;
    std::fill(grid.cells().begin(), grid.cells().end(), 1);
    return grid;
}

void BM_RedrawPicture(benchmark::State& state) {
    scene();
    MemoryCanvas canvas = window(state);
    for (auto _ : state) redraw_picture(canvas);
}
BENCHMARK(BM_RedrawPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_StartMarkingAfresh(benchmark::State& state) {
    scene();
    MemoryCanvas canvas = window(state);
    MaskGrid grid = all_marked();
    MarkingState marking;
    for (auto _ : state) start_marking_afresh(canvas, grid, marking);
}
BENCHMARK(BM_StartMarkingAfresh)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ShowMarksAllMarked(benchmark::State& state) {
    scene();
    MemoryCanvas canvas = window(state);
    const MaskGrid grid = all_marked();
    for (auto _ : state) show_marks(canvas, grid);
}
BENCHMARK(BM_ShowMarksAllMarked)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ExportCutoutAllMarked(benchmark::State& state) {
    scene();
    MemoryCanvas canvas = window(state);
    const MaskGrid grid = all_marked();
    for (auto _ : state) export_cutout(canvas, grid);
}
BENCHMARK(BM_ExportCutoutAllMarked)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
