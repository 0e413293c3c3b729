// The mask files at their real size: "acces fichier" reading both 392,288-line files, and the save
// of the primary mask, each as the command does it in the current folder. Also the reader and
// writer alone on text held in memory, to tell the work from the file system.
#include <benchmark/benchmark.h>

#include "masks/mask_files.h"
#include "masks/scene_loading.h"
#include "scene/scene_files.h"
#include "support/scratch_folder.h"

namespace vb {
namespace {

// A grid of 0 and 1 in blobs, as a drawn figure would be: its file is 1,176,864 bytes.
MaskGrid figure_grid(std::int32_t seed) {
    MaskGrid grid;
    for (std::int32_t x = 1; x <= MaskGrid::kWidth; ++x)
        for (std::int32_t y = 1; y <= MaskGrid::kHeight; ++y)
            grid.set_cell(x, y, ((x / 40 + y / 30 + seed) % 3) == 0);
    return grid;
}

void BM_LoadScene(benchmark::State& state) {
    const test_support::ScratchFolder folder("vb-masks-bench");
    write_mask_file(scene::kPrimaryMaskFile, figure_grid(0));
    write_mask_file(scene::kSecondaryMaskFile, figure_grid(1));
    MaskGrid primary, secondary;
    MotionAmplitudes amplitudes;
    for (auto _ : state) {
        load_scene(primary, secondary, amplitudes);
        benchmark::DoNotOptimize(amplitudes);
    }
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond);

// Replacing the previous scene::kPrimaryMaskFile, as every save but the first does.
void BM_SavePrimaryMask(benchmark::State& state) {
    const test_support::ScratchFolder folder("vb-masks-bench");
    const MaskGrid grid = figure_grid(0);
    save_primary_mask(grid);
    for (auto _ : state) save_primary_mask(grid);
}
BENCHMARK(BM_SavePrimaryMask)->Unit(benchmark::kMillisecond);

void BM_ParseMaskText(benchmark::State& state) {
    const std::vector<std::uint8_t> text = format_mask_text(figure_grid(0));
    MaskGrid grid;
    for (auto _ : state) {
        parse_mask_text(text, grid);
        benchmark::DoNotOptimize(grid.cells().data());
    }
}
BENCHMARK(BM_ParseMaskText)->Unit(benchmark::kMillisecond);

void BM_FormatMaskText(benchmark::State& state) {
    const MaskGrid grid = figure_grid(0);
    for (auto _ : state) {
        std::vector<std::uint8_t> text = format_mask_text(grid);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_FormatMaskText)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vb
