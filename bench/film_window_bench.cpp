// The whole film on a real FLTK window under X (run it on an Xvfb: scripts/xvfb.sh): 101 frames,
// both masks fully marked, each layer one read-back and one put through the window canvas, each
// frame read back from the root window and written. The window stands where the program's does,
// 696 x 480 at (202, 116), with three buttons and a scroll bar that drawing keeps off.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "film/film.h"
#include "masks/mask_grid.h"
#include "platform/bitmap/bitmap_file.h"
#include "platform/x11/window_canvas.h"
#include "platform/x11/x_errors.h"
#include "platform/x11/x_screen.h"

namespace vb {
namespace {

Picture coded_picture(unsigned tag) {
    Picture p(736, 533);
    for (std::int32_t y = 0; y < 533; ++y)
        for (std::int32_t x = 0; x < 736; ++x)
            p.set_pixel(x, y, rgb(x & 0xFF, y & 0xFF, tag << 4 | (x >> 8) << 2 | (y >> 8)));
    return p;
}

void BM_WholeFilmOnTheWindow(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no DISPLAY: run it under Xvfb");
        return;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "film_window_bench.XXXXXX");
    const std::filesystem::path folder = ::mkdtemp(pattern.data());
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    save_bitmap_file("tresbellenueblonde.bmp", coded_picture(1));
    save_bitmap_file("dos.bmp", coded_picture(2));
    save_bitmap_file("moi_nu.bmp", coded_picture(3));
    MaskGrid mask;
    std::fill(mask.cells().begin(), mask.cells().end(), 1);
    const MotionAmplitudes amplitudes{123.4, -87.6, -250.2, -150.3};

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
    for (auto _ : state) RunFilm(canvas, screen, mask, mask, amplitudes);

    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024;
    window.hide();
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
}
// The first run in a fresh process also pays for faulting its buffers in (the program's first
// click does too); later runs reuse them.
BENCHMARK(BM_WholeFilmOnTheWindow)
    ->Name("BM_WholeFilmOnTheWindow/FirstRun")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_WholeFilmOnTheWindow)
    ->Name("BM_WholeFilmOnTheWindow/LaterRuns")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
}  // namespace vb
