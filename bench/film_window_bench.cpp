// The whole film on a real FLTK window under X (run it on an Xvfb: scripts/xvfb.sh): 101 frames
// in the three scenes of film_scene.h, each layer one read-back and one put through the window
// canvas, each frame read back from the root window and written. The window stands where the
// program's does, 696 x 480 at (202, 116), with three buttons and a scroll bar that drawing keeps
// off.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <cstdlib>

#include "film/film.h"
#include "film_scene.h"
#include "platform/x11/window_canvas.h"
#include "platform/x11/x_errors.h"
#include "platform/x11/x_screen.h"

namespace vb {
namespace {

void BM_WholeFilmOnTheWindow(benchmark::State& state, film_bench::Scene which) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no DISPLAY: run it under Xvfb");
        return;
    }
    film_bench::FilmScene scene(which);
    x11::open_display_quietly();
    Fl_Window window(202, 116, 696, 480, "varbodine1");
    Fl_Scroll scroll(0, 0, 696, 480);
    Fl_Box content(0, 0, 680, 713);  // taller than the window: the scroll bar shows
    Fl_Button b1(216, 428, 97, 25, "vision (2 tours)");
    Fl_Button b2(8, 428, 97, 25, "Fond");
    Fl_Button b3(112, 428, 97, 25, "acces fichier");
    scroll.end();
    window.end();
    window.show();
    while (!window.visible() || fl_xid(&window) == 0) Fl::wait(0.05);
    for (int i = 0; i < 10; ++i) Fl::wait(0.02);
    XSync(fl_display, False);

    x11::WindowCanvas canvas(window, {&b1, &b2, &b3, &scroll.scrollbar});
    x11::XScreen screen(window);
    film_bench::start_peak_memory();
    for (auto _ : state) run_film(canvas, screen, scene.mask, scene.mask, scene.amplitudes);
    film_bench::report_peak_memory(state);
    window.hide();
}
VB_FILM_BENCHMARK(BM_WholeFilmOnTheWindow, FullyMarked);
VB_FILM_BENCHMARK(BM_WholeFilmOnTheWindow, RaggedMasks);
VB_FILM_BENCHMARK(BM_WholeFilmOnTheWindow, LargePictures);

}  // namespace
}  // namespace vb
