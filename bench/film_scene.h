#pragma once

// What both film benchmarks run on: a temporary current folder with the three pictures, both
// masks fully marked (the worst case: 2 x 391,020 copies a frame) and fixed sway amplitudes.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "masks/mask_grid.h"
#include "platform/bitmap_file.h"
#include "scene/scene_files.h"
#include "support/coded_picture.h"
#include "support/scratch_folder.h"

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
