#pragma once

// What the film benchmarks run on: a temporary current folder with the three pictures, both
// masks alike and fixed sway amplitudes. Three scenes: both masks fully marked with 736 x 533
// pictures (the worst case: 2 x 391,020 copies a frame), ragged masks (a figure with ragged
// edges and holes, as real cut-outs have) and fully marked masks over 4000 x 3000 pictures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <random>
#include <string>

#include "film/film.h"
#include "masks/mask_grid.h"
#include "masks/motion_amplitudes.h"
#include "platform/bitmap_file.h"
#include "platform/heap_policy.h"
#include "platform/memory_canvas.h"
#include "platform/memory_screen.h"
#include "scene/scene_files.h"
#include "support/coded_picture.h"
#include "support/scratch_folder.h"
#include "support/test_window.h"

namespace vb::film_bench {

enum class Scene { kFullyMarked, kRaggedMasks, kLargePictures };

class FilmScene {
  public:
    explicit FilmScene(Scene scene = Scene::kFullyMarked) {
        // The heap's policy, as the program sets it at its start.
        keep_freed_buffers_in_heap();
        const bool large = scene == Scene::kLargePictures;
        write_pictures(large ? 4000 : 736, large ? 3000 : 533);
        if (scene == Scene::kRaggedMasks)
            make_ragged(mask);
        else
            std::fill(mask.cells().begin(), mask.cells().end(), 1);
    }
    MaskGrid mask;
    const MotionAmplitudes amplitudes{123.4, -87.6, -250.2, -150.3};

  private:
    // Pictures whose pixels code their positions, as the film's test pictures do.
    static void write_pictures(std::int32_t width, std::int32_t height) {
        save_bitmap_file(scene::kFirstFigurePicture, test_support::coded_picture(width, height, 0));
        save_bitmap_file(scene::kBackPicture, test_support::coded_picture(width, height, 1));
        save_bitmap_file(scene::kSecondFigurePicture,
                         test_support::coded_picture(width, height, 2));
    }

    // A smooth figure, an ellipse over most of the grid, with a quarter of all cells flipped at
    // random (a fixed seed): about half the cells marked, in runs of one to a few cells, down to
    // the grid's edges.
    static void make_ragged(MaskGrid& mask) {
        std::mt19937 random(20261216);
        for (std::int32_t x = 1; x <= MaskGrid::kWidth; ++x)
            for (std::int32_t y = 1; y <= MaskGrid::kHeight; ++y) {
                const double dx = (x - 368.0) / 300, dy = (y - 267.0) / 240;
                const bool inside = dx * dx + dy * dy <= 1;
                const bool flipped = random() % 4 == 0;
                mask.set_cell(x, y, inside != flipped ? 1 : 0);
            }
    }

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
    MemoryCanvas& canvas() { return canvas_; }

  private:
    MemoryCanvas canvas_{test_support::kClientWidth, test_support::kClientHeight,
                         test_support::kFace};
    MemoryScreen screen_{canvas_, Rect{202, 116, 898, 596}, Point{202, 116}, clBlack,
                         rgb(0, 64, 128)};
};

// The peak memory of the films, not of making their scene: the kernel's high-water mark of the
// process is set back to what it holds now (a 4000 x 3000 picture takes 48 MB to make).
inline void start_peak_memory() { std::ofstream("/proc/self/clear_refs") << "5"; }

inline void report_peak_memory(benchmark::State& state) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmHWM:"))
            state.counters["peak_MB"] = std::stod(line.substr(6)) / 1024;
}

}  // namespace vb::film_bench

// The first run in a fresh process writes the frame files anew and faults its buffers in, as the
// program's first click does; later runs reuse the buffers and replace the files. The CPU time is
// the whole process's, both of the film's threads. The peak memory counts from the start of the
// films, but the kernel keeps one for the whole process: run one scene a process to compare them
// (--benchmark_filter).
#define VB_FILM_BENCHMARK(name, scene)                          \
    BENCHMARK_CAPTURE(name, scene, film_bench::Scene::k##scene) \
        ->Name(#name "/" #scene "/FirstRun")                    \
        ->MeasureProcessCPUTime()                               \
        ->Unit(benchmark::kMillisecond)                         \
        ->Iterations(1);                                        \
    BENCHMARK_CAPTURE(name, scene, film_bench::Scene::k##scene) \
        ->Name(#name "/" #scene "/LaterRuns")                   \
        ->MeasureProcessCPUTime()                               \
        ->Unit(benchmark::kMillisecond)                         \
        ->Iterations(5)
