// The window canvas's transfers on a real X window: what one batch and one screen capture cost,
// through MIT-SHM and through plain requests. Needs a display:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/canvas_window_bench
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/x11/window_canvas.h"
#include "platform/x11/x_display.h"
#include "platform/x11/x_screen.h"

namespace vb {
namespace {

// A window of the main window's size on a bare X server, its three buttons and a stand-in for
// the scroll bar as the controls; shown and drawn before timing.
struct BenchWindow {
    BenchWindow() {
        x11::prepare_display();
        window = std::make_unique<Fl_Window>(202, 116, 696, 480, "canvas bench");
        fond = new Fl_Button(8, 428, 97, 25, "Fond");
        acces = new Fl_Button(112, 428, 97, 25, "acces fichier");
        vision = new Fl_Button(216, 428, 97, 25, "vision (2 tours)");
        scroll_bar = new Fl_Box(680, 0, 16, 480);
        window->end();
        window->show();
        while (!window->visible()) Fl::wait(0.05);
        for (int i = 0; i < 10; ++i) Fl::wait(0.02);
    }
    std::unique_ptr<Fl_Window> window;
    Fl_Button* fond;
    Fl_Button* acces;
    Fl_Button* vision;
    Fl_Box* scroll_bar;
};

// One batch whose corners span the whole client area: the read-back of 696 x 480 pixels, the put
// and the wait for the server, as every layer of a film frame does. Argument: 1 = MIT-SHM.
void BM_WholeClientBatch(benchmark::State& state) {
    BenchWindow w;
    x11::WindowCanvas canvas(*w.window, {w.fond, w.acces, w.vision, w.scroll_bar},
                             state.range(0) == 1);
    PixelBatch batch;
    batch.add(0, 0, clRed);
    batch.add(695, 479, clBlue);
    for (auto _ : state) canvas.draw_batch(batch);
}
BENCHMARK(BM_WholeClientBatch)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// One pixel, as the cursor dot: the fixed cost of a transfer (two syncs and the round trips).
void BM_SinglePixelBatch(benchmark::State& state) {
    BenchWindow w;
    x11::WindowCanvas canvas(*w.window, {w.fond, w.acces, w.vision, w.scroll_bar},
                             state.range(0) == 1);
    PixelBatch batch;
    batch.add(1, 0, clRed);
    for (auto _ : state) canvas.draw_batch(batch);
}
BENCHMARK(BM_SinglePixelBatch)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The capture of a film frame: the window's outer rectangle read from the root window.
void BM_CaptureWindowBounds(benchmark::State& state) {
    BenchWindow w;
    x11::XScreen screen(*w.window);
    for (auto _ : state) benchmark::DoNotOptimize(screen.read_screen(screen.window_bounds()));
}
BENCHMARK(BM_CaptureWindowBounds)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vb
