// The mask files at their real size: "acces fichier" reading both 392,288-line files, and the save
// of the primary mask, each as the command does it in the current folder. Also the reader and
// writer alone on text held in memory, to tell the work from the file system.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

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

// /1: both files grown to 2 GB by a hole at their end, as `truncate -s 2G` leaves them; reading
// stops after the last cell's line.
void BM_LoadScene(benchmark::State& state) {
    const test_support::ScratchFolder folder("vb-masks-bench");
    write_mask_file(scene::kPrimaryMaskFile, figure_grid(0));
    write_mask_file(scene::kSecondaryMaskFile, figure_grid(1));
    if (state.range(0) == 1)
        for (const char* name : {scene::kPrimaryMaskFile, scene::kSecondaryMaskFile})
            std::filesystem::resize_file(name, std::uintmax_t(2) << 30);
    MaskGrid primary, secondary;
    MotionAmplitudes amplitudes;
    for (auto _ : state) {
        load_scene(primary, secondary, amplitudes);
        benchmark::DoNotOptimize(amplitudes);
    }
}
BENCHMARK(BM_LoadScene)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A file of one line and then a 2 GB hole: all of it is blank, so only its end tells that no
// number follows; the hole is passed without reading its zeros.
void BM_LoadOneLineAnd2GBHole(benchmark::State& state) {
    const test_support::ScratchFolder folder("vb-masks-bench");
    {
        std::ofstream out(scene::kPrimaryMaskFile, std::ios::binary);
        out << "1\r\n";
    }
    std::filesystem::resize_file(scene::kPrimaryMaskFile, std::uintmax_t(2) << 30);
    MaskGrid grid;
    for (auto _ : state) {
        read_mask_file(scene::kPrimaryMaskFile, grid);
        benchmark::DoNotOptimize(grid.cells().data());
    }
}
BENCHMARK(BM_LoadOneLineAnd2GBHole)->Unit(benchmark::kMillisecond);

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
