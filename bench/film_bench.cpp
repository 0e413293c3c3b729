// The whole film on the in-memory canvas: 101 frames, every frame captured and written, in the
// three scenes of film_scene.h; and the film's 202 layers alone, from pictures in memory.
#include "film/draw_layer.h"
#include "film/projection.h"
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

// The painting alone: the 202 layers of the film at their places and sways, one after the
// other on the memory canvas (reading back each layer's area and writing it again), with the
// pictures decoded once.
void BM_FilmLayers(benchmark::State& state, film_bench::Scene which) {
    film_bench::FilmScene scene(which);
    film_bench::FilmWindow window;
    const LayerMask marks(scene.mask);
    const Picture figure = test_support::coded_picture(736, 533, 0);
    const Picture back = test_support::coded_picture(736, 533, 1);
    for (auto _ : state) {
        for (FrameIndex frame = 0; frame != kFrameCount; ++frame) {
            const PanelScreenCorners c =
                ProjectPanelCorners(PanelGeometry{}, CameraPoseForAngle(OrbitAngle(frame)));
            const Sway sway = sway_for_frame(frame, scene.amplitudes);
            DrawLayer(window.canvas(), marks, c.BaseLeft.x, c.TopRight.x, c.BaseLeft.y, figure,
                      back, sway.x, sway.y);
            DrawLayer(window.canvas(), marks, c.TopRight.x, c.BaseLeft.x, c.BaseLeft.y, figure,
                      back, sway.x, sway.y);
        }
    }
}
BENCHMARK_CAPTURE(BM_FilmLayers, FullyMarked, film_bench::Scene::kFullyMarked)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FilmLayers, RaggedMasks, film_bench::Scene::kRaggedMasks)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vb
