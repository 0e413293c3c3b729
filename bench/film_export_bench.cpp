// The film made into a video: scripts/film-export.sh turning the 101 frames of a film into an
// MP4 (and, for comparison, a WebM and a GIF), run as a user runs it. The frames are a real film
// of the film benchmarks' scene, rendered on the in-memory canvas.
#include <benchmark/benchmark.h>

#include <string>

#include "child_run.h"
#include "film/film.h"
#include "film_scene.h"
#include "platform/memory_canvas.h"
#include "platform/memory_screen.h"

namespace vb {
namespace {

constexpr Color kFace = rgb(212, 208, 200);

// The film's 101 frames in the current folder, of the window's size (696 x 480).
void film_the_scene(const film_bench::FilmScene& scene) {
    MemoryCanvas canvas(696, 480, kFace);
    for (std::int32_t left : {8, 112, 216}) canvas.add_control(Rect{left, 428, left + 97, 453});
    canvas.add_control(Rect{680, 0, 696, 480});
    MemoryScreen screen(canvas, Rect{202, 116, 898, 596}, Point{202, 116}, clBlack,
                        rgb(0, 64, 128));
    RunFilm(canvas, screen, scene.mask, scene.mask, scene.amplitudes);
}

void BM_FilmExport(benchmark::State& state, const char* output) {
    const film_bench::FilmScene scene;
    film_the_scene(scene);
    const std::string script = std::string(VB_SOURCE_DIR) + "/scripts/film-export.sh";
    for (auto _ : state) {
        const bench::ChildRun run = bench::run_child({script, ".", output});
        state.SetIterationTime(run.wall_seconds);
        state.counters["cpu_ms"] = run.cpu_seconds * 1e3;
    }
}
BENCHMARK_CAPTURE(BM_FilmExport, mp4, "film.mp4")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_FilmExport, webm, "film.webm")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_FilmExport, gif, "film.gif")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace vb
