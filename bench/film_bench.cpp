// The whole film on the in-memory canvas: 101 frames, every frame captured and written, in the
// three scenes of film_scene.h.
#include "film_scene.h"

namespace vb {
namespace {

void BM_WholeFilm(benchmark::State& state, film_bench::Scene which) {
    film_bench::FilmScene scene(which);
    film_bench::FilmWindow window;
    film_bench::start_peak_memory();
    for (auto _ : state) window.run(scene);
    film_bench::report_peak_memory(state);
}
VB_FILM_BENCHMARK(BM_WholeFilm, FullyMarked);
VB_FILM_BENCHMARK(BM_WholeFilm, RaggedMasks);
VB_FILM_BENCHMARK(BM_WholeFilm, LargePictures);

}  // namespace
}  // namespace vb
