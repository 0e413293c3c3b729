// The film made into a video: scripts/film-export.sh turning the 101 frames of a film into an
// MP4 (and, for comparison, a WebM and a GIF), run as a user runs it. The frames are a real film
// of the film benchmarks' scene, rendered on the in-memory canvas.
#include <benchmark/benchmark.h>

#include <string>

#include "child_run.h"
#include "film_scene.h"

namespace vb {
namespace {

void BM_FilmExport(benchmark::State& state, const char* output) {
    // The film's 101 frames in the current folder, of the window's size (696 x 480).
    const film_bench::FilmScene scene;
    film_bench::FilmWindow().run(scene);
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
