// The mask tools' drawing operations on a real X window, the way the shortcuts run them. Needs a
// display:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/tools_window_bench
#include <benchmark/benchmark.h>

#include "bench_window.h"
#include "platform/x11/window_canvas.h"
#include "tools/mask_tools.h"
#include "tools_scene.h"

namespace vb {
namespace {

// The folder with the picture, current while it lives, and the window the tools draw on.
class WindowScene {
  public:
    Canvas& canvas() { return canvas_; }

  private:
    ToolsFolder folder_;
    BenchWindow window_{"tools bench"};
    x11::WindowCanvas canvas_{window_.window(), window_.controls()};
};

void BM_RedrawPictureOnWindow(benchmark::State& state) {
    WindowScene scene;
    for (auto _ : state) redraw_picture(scene.canvas());
}
BENCHMARK(BM_RedrawPictureOnWindow)->Unit(benchmark::kMillisecond);

void BM_StartMarkingAfreshOnWindow(benchmark::State& state) {
    WindowScene scene;
    MaskGrid grid = all_marked();
    MarkingState cursor;
    for (auto _ : state) start_marking_afresh(scene.canvas(), grid, cursor);
}
BENCHMARK(BM_StartMarkingAfreshOnWindow)->Unit(benchmark::kMillisecond);

void BM_ShowMarksAllMarkedOnWindow(benchmark::State& state) {
    WindowScene scene;
    const MaskGrid grid = all_marked();
    for (auto _ : state) show_marks(scene.canvas(), grid);
}
BENCHMARK(BM_ShowMarksAllMarkedOnWindow)->Unit(benchmark::kMillisecond);

void BM_ExportCutoutAllMarkedOnWindow(benchmark::State& state) {
    WindowScene scene;
    const MaskGrid grid = all_marked();
    for (auto _ : state) export_cutout(scene.canvas(), grid);
}
BENCHMARK(BM_ExportCutoutAllMarkedOnWindow)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vb
