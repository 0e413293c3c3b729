// The whole film on the in-memory canvas: 101 frames, both masks fully marked (the worst case,
// 2 x 391,020 copies a frame), every frame captured and written. Pictures, masks and frames live
// in a temporary folder.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "film/film.h"
#include "masks/mask_grid.h"
#include "platform/bitmap/bitmap_file.h"
#include "platform/memory_canvas.h"
#include "platform/memory_screen.h"

namespace vb {
namespace {

constexpr Color kFace = rgb(212, 208, 200);

Picture coded_picture(unsigned tag) {
    Picture p(736, 533);
    for (std::int32_t y = 0; y < 533; ++y)
        for (std::int32_t x = 0; x < 736; ++x)
            p.set_pixel(x, y, rgb(x & 0xFF, y & 0xFF, tag << 4 | (x >> 8) << 2 | (y >> 8)));
    return p;
}

class FilmFolder {
  public:
    FilmFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "film_bench.XXXXXX");
        folder_ = ::mkdtemp(pattern.data());
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
        save_bitmap_file("tresbellenueblonde.bmp", coded_picture(1));
        save_bitmap_file("dos.bmp", coded_picture(2));
        save_bitmap_file("moi_nu.bmp", coded_picture(3));
    }
    ~FilmFolder() {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }

  private:
    std::filesystem::path folder_;
    std::filesystem::path previous_;
};

void BM_WholeFilmFullyMarked(benchmark::State& state) {
    FilmFolder folder;
    MaskGrid mask;
    std::fill(mask.cells().begin(), mask.cells().end(), 1);
    const MotionAmplitudes amplitudes{123.4, -87.6, -250.2, -150.3};

    // The window as the program lays it out: 696 x 480, the buttons along the bottom and the
    // scroll bar on the right never painted over.
    MemoryCanvas canvas(696, 480, kFace);
    for (std::int32_t left : {8, 112, 216}) canvas.add_control(Rect{left, 428, left + 97, 453});
    canvas.add_control(Rect{680, 0, 696, 480});
    MemoryScreen screen(canvas, Rect{202, 116, 898, 596}, Point{202, 116}, clBlack,
                        rgb(0, 64, 128));

    for (auto _ : state) RunFilm(canvas, screen, mask, mask, amplitudes);

    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024;
}
// The first run in a fresh process also pays for faulting its buffers in (the program's first
// click does too); later runs reuse them.
BENCHMARK(BM_WholeFilmFullyMarked)
    ->Name("BM_WholeFilmFullyMarked/FirstRun")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_WholeFilmFullyMarked)
    ->Name("BM_WholeFilmFullyMarked/LaterRuns")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
}  // namespace vb
