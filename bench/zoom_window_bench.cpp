// The 100-frame background zoom on a real X window, the way "Fond" draws it. Needs a display:
//   xvfb-run -a build/bench/zoom_window_bench
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <benchmark/benchmark.h>

#include "platform/x11/window_canvas.h"
#include "zoom/background_zoom.h"
#include "zoom_bench_folder.h"

namespace vb {
namespace {

// A window of the main window's size on a bare X server, with its three buttons and a stand-in
// for the scroll bar as the controls that drawing leaves alone; shown and drawn before timing.
void BM_PlayBackgroundZoomOnWindow(benchmark::State& state) {
    const ZoomBenchFolder folder(state.range(0), state.range(1));
    Fl_Window window(202, 116, 696, 480, "zoom bench");
    Fl_Button fond(8, 428, 97, 25, "Fond");
    Fl_Button acces(112, 428, 97, 25, "acces fichier");
    Fl_Button vision(216, 428, 97, 25, "vision (2 tours)");
    Fl_Box scroll_bar(680, 0, 16, 480);
    window.end();
    window.show();
    while (!window.visible()) Fl::wait(0.05);
    for (int i = 0; i < 10; ++i) Fl::wait(0.02);
    x11::WindowCanvas canvas(window, {&fond, &acces, &vision, &scroll_bar});
    for (auto _ : state) play_background_zoom(canvas);
}
BENCHMARK(BM_PlayBackgroundZoomOnWindow)
    ->Args({1024, 768})
    ->Args({2048, 1536})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vb
