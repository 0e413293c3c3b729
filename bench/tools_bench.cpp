// The mask tools' whole operations on the in-memory canvas: picture load, the batch, the grid
// walk and, for the export, the file written. Run from any folder; the fixture picture goes into
// a temporary folder that becomes the current one.
#include <benchmark/benchmark.h>

#include "platform/memory_canvas.h"
#include "support/test_window.h"
#include "tools/mask_tools.h"
#include "tools_scene.h"

namespace vb {
namespace {

// The folder with the picture, current for the whole run.
ToolsFolder& scene() {
    static ToolsFolder folder;
    return folder;
}

// range(0) == 0: the window's client area at its stored size, with the three buttons and the
// scroll bar; 1: a surface showing the whole grid.
MemoryCanvas window(const benchmark::State& state) {
    using test_support::kFace;
    if (state.range(0) == 1) return MemoryCanvas(760, 560, kFace);
    MemoryCanvas canvas(test_support::kClientWidth, test_support::kClientHeight, kFace);
    test_support::add_window_controls(canvas);
    return canvas;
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
    MarkingState cursor;
    for (auto _ : state) start_marking_afresh(canvas, grid, cursor);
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
}  // namespace vb
