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
#include "support/scratch_folder.h"

namespace vb::film_bench {

// A picture whose pixels code their positions, as the film's test pictures do.
inline Picture coded_picture(unsigned tag) {
    Picture p(736, 533);
    for (std::int32_t y = 0; y < 533; ++y)
        for (std::int32_t x = 0; x < 736; ++x)
            p.set_pixel(x, y, rgb(x & 0xFF, y & 0xFF, tag << 4 | (x >> 8) << 2 | (y >> 8)));
    return p;
}

class FilmScene {
  public:
    FilmScene() {
        save_bitmap_file(scene::kFirstFigurePicture, coded_picture(1));
        save_bitmap_file(scene::kBackPicture, coded_picture(2));
        save_bitmap_file(scene::kSecondFigurePicture, coded_picture(3));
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
