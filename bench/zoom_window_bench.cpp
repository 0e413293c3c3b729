// The 100-frame background zoom on a real X window, the way "Fond" draws it. Needs a display:
//   xvfb-run -a build/bench/zoom_window_bench
#include <benchmark/benchmark.h>

#include "bench_window.h"
#include "platform/x11/window_canvas.h"
#include "zoom/background_zoom.h"
#include "zoom_bench_folder.h"

namespace vb {
namespace {

void BM_PlayBackgroundZoomOnWindow(benchmark::State& state) {
    const ZoomBenchFolder folder(state.range(0), state.range(1));
    BenchWindow window("zoom bench");
    x11::WindowCanvas canvas(window.window(), window.controls());
    for (auto _ : state) play_background_zoom(canvas);
}
BENCHMARK(BM_PlayBackgroundZoomOnWindow)
    ->Args({1024, 768})
    ->Args({2048, 1536})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vb
