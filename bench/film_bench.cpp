// The whole film on the in-memory canvas: 101 frames, both masks fully marked, every frame
// captured and written.
#include "film/film.h"
#include "film_scene.h"
#include "platform/memory_canvas.h"
#include "platform/memory_screen.h"
#include "support/test_window.h"

namespace vb {
namespace {

using test_support::kClientHeight;
using test_support::kClientWidth;
using test_support::kFace;

void BM_WholeFilmFullyMarked(benchmark::State& state) {
    film_bench::FilmScene scene;
    // The window as the program lays it out: 696 x 480, the buttons along the bottom and the
    // scroll bar on the right never painted over.
    MemoryCanvas canvas(kClientWidth, kClientHeight, kFace);
    test_support::add_window_controls(canvas);
    MemoryScreen screen(canvas, Rect{202, 116, 898, 596}, Point{202, 116}, clBlack,
                        rgb(0, 64, 128));

    for (auto _ : state) run_film(canvas, screen, scene.mask, scene.mask, scene.amplitudes);
    film_bench::report_peak_memory(state);
}
VB_FILM_BENCHMARK(BM_WholeFilmFullyMarked);

}  // namespace
}  // namespace vb
