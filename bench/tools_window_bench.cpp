// The mask tools' drawing operations on a real X window, the way the shortcuts run them. Needs a
// display:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/tools_window_bench
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "masks/mask_grid.h"
#include "platform/bitmap_file.h"
#include "support/scratch_folder.h"
#include "platform/x11/window_canvas.h"
#include "platform/x11/x_display.h"
#include "scene/scene_files.h"
#include "tools/mask_tools.h"

namespace vb {
namespace {

// A folder holding a 736 x 533 "moi_nu.bmp", current while it lives, and a window of the main
// window's size on a bare X server with its three buttons and a stand-in for the scroll bar as the
// controls that drawing leaves alone; shown and drawn before timing.
class WindowScene {
  public:
    WindowScene() {
        Picture picture(736, 533);
        for (std::int32_t y = 0; y < 533; ++y)
            for (std::int32_t x = 0; x < 736; ++x) picture.set_pixel(x, y, rgb(x, y, x ^ y));
        save_bitmap_file(scene::kSecondFigurePicture, picture);

        window_.end();
        window_.show();
        while (!window_.visible()) Fl::wait(0.05);
        for (int i = 0; i < 10; ++i) Fl::wait(0.02);
        canvas_ = std::make_unique<x11::WindowCanvas>(
            window_, std::vector<const Fl_Widget*>{&fond_, &acces_, &vision_, &scroll_bar_});
    }
    ~WindowScene() {
        canvas_.reset();
        window_.hide();
    }

    Canvas& canvas() { return *canvas_; }

  private:
    test_support::ScratchFolder folder_{"vb-tools-window-bench"};
    Fl_Window window_{202, 116, 696, 480, "tools bench"};
    Fl_Button fond_{8, 428, 97, 25, "Fond"};
    Fl_Button acces_{112, 428, 97, 25, "acces fichier"};
    Fl_Button vision_{216, 428, 97, 25, "vision (2 tours)"};
    Fl_Box scroll_bar_{680, 0, 16, 480};
    std::unique_ptr<x11::WindowCanvas> canvas_;
};

MaskGrid all_marked() {
    MaskGrid grid;
    std::fill(grid.cells().begin(), grid.cells().end(), 1);
    return grid;
}

void BM_RedrawPictureOnWindow(benchmark::State& state) {
    WindowScene scene;
    for (auto _ : state) redraw_picture(scene.canvas());
}
BENCHMARK(BM_RedrawPictureOnWindow)->Unit(benchmark::kMillisecond);

void BM_StartMarkingAfreshOnWindow(benchmark::State& state) {
    WindowScene scene;
    MaskGrid grid = all_marked();
    MarkingState marking;
    for (auto _ : state) start_marking_afresh(scene.canvas(), grid, marking);
}
BENCHMARK(BM_StartMarkingAfreshOnWindow)->Unit(benchmark::kMillisecond);

void BM_ShowMarksAllMarkedOnWindow(benchmark::State& state) {
    WindowScene scene;
    const MaskGrid grid = all_marked();
    for (auto _ : state) show_marks(scene.canvas(), grid);
}
BENCHMARK(BM_ShowMarksAllMarkedOnWindow)->Unit(benchmark::kMillisecond);

void BM_ExportCutoutAllMarkedOnWindow(benchmark::State& state) {
    WindowScene scene;
    const MaskGrid grid = all_marked();
    for (auto _ : state) export_cutout(scene.canvas(), grid);
}
BENCHMARK(BM_ExportCutoutAllMarkedOnWindow)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vb

int main(int argc, char** argv) {
    // X errors end the operation that caused them instead of the program.
    vb::x11::prepare_display();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
