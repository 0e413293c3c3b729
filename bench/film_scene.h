#pragma once

// What both film benchmarks run on: a temporary current folder with the three pictures, both
// masks fully marked (the worst case: 2 x 391,020 copies a frame) and fixed sway amplitudes.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "film/film.h"
#include "masks/mask_grid.h"
#include "platform/bitmap_file.h"
#include "platform/memory_canvas.h"
#include "platform/memory_screen.h"
#include "scene/scene_files.h"
#include "support/coded_picture.h"
#include "support/scratch_folder.h"
#include "support/test_window.h"

namespace vb::film_bench {

class FilmScene {
  public:
    FilmScene() {
        // Pictures whose pixels code their positions, as the film's test pictures do.
        save_bitmap_file(scene::kFirstFigurePicture, test_support::coded_picture(736, 533, 0));
        save_bitmap_file(scene::kBackPicture, test_support::coded_picture(736, 533, 1));
        save_bitmap_file(scene::kSecondFigurePicture, test_support::coded_picture(736, 533, 2));
        std::fill(mask.cells().begin(), mask.cells().end(), 1);
    }
    MaskGrid mask;
    const MotionAmplitudes amplitudes{123.4, -87.6, -250.2, -150.3};

  private:
    test_support::ScratchFolder folder_{"vb-film-bench"};
};

// The window as the program lays it out, in memory: 696 x 480, the buttons along the bottom and
// the scroll bar on the right never painted over, at its stored place on the screen.
class FilmWindow {
  public:
    FilmWindow() { test_support::add_window_controls(canvas_); }

    // The film of `scene`: its 101 frames written to the current folder.
    void run(const FilmScene& scene) {
        run_film(canvas_, screen_, scene.mask, scene.mask, scene.amplitudes);
    }

  private:
    MemoryCanvas canvas_{test_support::kClientWidth, test_support::kClientHeight,
                         test_support::kFace};
    MemoryScreen screen_{canvas_, Rect{202, 116, 898, 596}, Point{202, 116}, clBlack,
                         rgb(0, 64, 128)};
};

inline void report_peak_memory(benchmark::State& state) {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024;
}

}  // namespace vb::film_bench

// The first run in a fresh process writes the frame files anew and faults its buffers in, as the
// program's first click does; later runs reuse the buffers and replace the files.
#define VB_FILM_BENCHMARK(name)                                                             \
    BENCHMARK(name)->Name(#name "/FirstRun")->Unit(benchmark::kMillisecond)->Iterations(1); \
    BENCHMARK(name)->Name(#name "/LaterRuns")->Unit(benchmark::kMillisecond)->Iterations(5)
