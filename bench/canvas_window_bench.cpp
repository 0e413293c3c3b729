// The window canvas's transfers on a real X window: what one batch and one screen capture cost,
// through MIT-SHM and through plain requests. Needs a display:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/canvas_window_bench
#include <benchmark/benchmark.h>

#include "bench_window.h"
#include "platform/x11/window_canvas.h"
#include "platform/x11/x_screen.h"

namespace vb {
namespace {

// One batch whose corners span the whole client area: the read-back of 696 x 480 pixels, the put
// and the wait for the server, as every layer of a film frame does. Argument: 1 = MIT-SHM.
void BM_WholeClientBatch(benchmark::State& state) {
    BenchWindow w("canvas bench");
    x11::WindowCanvas canvas(w.window(), w.controls(), state.range(0) == 1);
    PixelBatch batch;
    batch.add(0, 0, clRed);
    batch.add(695, 479, clBlue);
    for (auto _ : state) canvas.draw_batch(batch);
}
BENCHMARK(BM_WholeClientBatch)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// One pixel, as the cursor dot: the fixed cost of a transfer (two syncs and the round trips).
void BM_SinglePixelBatch(benchmark::State& state) {
    BenchWindow w("canvas bench");
    x11::WindowCanvas canvas(w.window(), w.controls(), state.range(0) == 1);
    PixelBatch batch;
    batch.add(1, 0, clRed);
    for (auto _ : state) canvas.draw_batch(batch);
}
BENCHMARK(BM_SinglePixelBatch)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The capture of a film frame: the window's outer rectangle read from the root window.
void BM_CaptureWindowBounds(benchmark::State& state) {
    BenchWindow w("canvas bench");
    x11::XScreen screen(w.window());
    for (auto _ : state) benchmark::DoNotOptimize(screen.read_screen(screen.window_bounds()));
}
BENCHMARK(BM_CaptureWindowBounds)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vb
