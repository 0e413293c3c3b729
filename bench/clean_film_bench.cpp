// The clean film's rendering alone, no encoding: one frame per iteration, going round the 240
// frames of the default film, at 1280 x 720, 1920 x 1080 and 3840 x 2160. Two scenes: the demo
// scene, and both masks fully marked (the most a frame can cost: both layers over the whole panel).
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>

#include "clean_film/clean_film_renderer.h"
#include "demo_scene.h"

namespace vb {
namespace {

CleanFilmScene demo_film_scene(bool fully_marked) {
    const demo::DemoScene demo = demo::make_demo_scene();
    CleanFilmScene scene;
    scene.first_figure = demo.front;
    scene.back = demo.back;
    scene.second_figure = demo.second_front;
    scene.background = demo.background;
    scene.primary = demo.primary;
    scene.secondary = demo.secondary;
    if (fully_marked)
        for (MaskGrid* mask : {&scene.primary, &scene.secondary})
            std::fill(mask->cells().begin(), mask->cells().end(), 1);
    scene.amplitudes = MotionAmplitudes{123.4, -87.6, -250.2, -150.3};
    return scene;
}

void BM_CleanFilmFrame(benchmark::State& state, bool fully_marked) {
    CleanFilmOptions options;
    options.width = std::int32_t(state.range(0));
    options.height = std::int32_t(state.range(1));
    CleanFilmRenderer renderer(demo_film_scene(fully_marked), options);
    Picture frame;
    std::int32_t index = 0;
    // The CPU time of both threads: the wall time waits for a core on a shared machine.
    timespec cpu_start{}, cpu_end{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu_start);
    for (auto _ : state) {
        renderer.render(index, frame);
        benchmark::DoNotOptimize(frame.row(0));
        index = (index + 1) % renderer.frame_count();
    }
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu_end);
    const double cpu_ms =
        (cpu_end.tv_sec - cpu_start.tv_sec) * 1e3 + (cpu_end.tv_nsec - cpu_start.tv_nsec) / 1e6;
    state.counters["cpu_ms_per_frame"] = cpu_ms / double(state.iterations());
}

#define VB_CLEAN_FILM_SIZES(name, fully_marked)              \
    BENCHMARK_CAPTURE(BM_CleanFilmFrame, name, fully_marked) \
        ->Args({1280, 720})                                  \
        ->Args({1920, 1080})                                 \
        ->Args({3840, 2160})                                 \
        ->Iterations(240)                                    \
        ->UseRealTime()                                      \
        ->Unit(benchmark::kMillisecond)
VB_CLEAN_FILM_SIZES(DemoScene, false);
VB_CLEAN_FILM_SIZES(FullyMarked, true);

}  // namespace
}  // namespace vb
