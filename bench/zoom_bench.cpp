// The 100-frame background zoom on the in-memory canvas: the drawing cost without the X server.
#include <benchmark/benchmark.h>

#include "platform/memory_canvas.h"
#include "support/coded_picture.h"
#include "support/test_window.h"
#include "zoom/background_zoom.h"
#include "zoom/zoom_rects.h"
#include "zoom_bench_folder.h"

namespace vb {
namespace {

// The window's client area at its stored size with its three buttons and the scroll bar.
MemoryCanvas window_canvas() {
    MemoryCanvas canvas(test_support::kClientWidth, test_support::kClientHeight,
                        test_support::kFace);
    test_support::add_window_controls(canvas);
    return canvas;
}

// The whole command as the button runs it: load the file, draw 100 frames.
void BM_PlayBackgroundZoom(benchmark::State& state) {
    const ZoomBenchFolder folder(state.range(0), state.range(1));
    MemoryCanvas canvas = window_canvas();
    for (auto _ : state) {
        play_background_zoom(canvas);
        benchmark::DoNotOptimize(canvas.surface().pixels().data());
    }
}
BENCHMARK(BM_PlayBackgroundZoom)
    ->Args({1024, 768})
    ->Args({2048, 1536})
    ->Unit(benchmark::kMillisecond);

// Only the 100 stretches, the picture already in memory.
void BM_ZoomFramesOnly(benchmark::State& state) {
    const Picture picture = test_support::coded_picture(1024, 768);
    MemoryCanvas canvas = window_canvas();
    const auto rects = zoom_frame_rects();
    for (auto _ : state) {
        for (const Rect& r : rects) canvas.stretch_draw(r, picture);
        benchmark::DoNotOptimize(canvas.surface().pixels().data());
    }
}
BENCHMARK(BM_ZoomFramesOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vb
