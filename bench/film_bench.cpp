// The whole film on the in-memory canvas: 101 frames, both masks fully marked, every frame
// captured and written.
#include "film_scene.h"

namespace vb {
namespace {

void BM_WholeFilmFullyMarked(benchmark::State& state) {
    film_bench::FilmScene scene;
    film_bench::FilmWindow window;
    for (auto _ : state) window.run(scene);
    film_bench::report_peak_memory(state);
}
VB_FILM_BENCHMARK(BM_WholeFilmFullyMarked);

}  // namespace
}  // namespace vb
