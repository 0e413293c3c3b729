// The mask editor's history: what 200 undo steps of changes of the whole grid hold, and the
// editing operations without a window.
//   build/bench/editor_bench
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <random>

#include "editor/brush.h"
#include "editor/color_fill.h"
#include "editor/grid_commands.h"
#include "editor/grid_history.h"
#include "masks/mask_grid.h"

namespace vb {
namespace {

double peak_mb() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

// 200 steps that each change every cell of the grid, one kind per argument:
//   0: invert, every cell turns over;
//   1: a new random half of the cells marked each time, so nothing repeats;
//   2: mark all and clear all by turns on a grid of 2s from a file, so every step changes
//      values other than 0 and 1.
void BM_History200WholeGridSteps(benchmark::State& state) {
    const auto kind = state.range(0);
    std::size_t bytes = 0;
    for (auto _ : state) {
        MaskGrid grid;
        if (kind == 2) std::fill(grid.cells().begin(), grid.cells().end(), 2);
        editor::GridHistory history(grid);
        std::mt19937 random(1);
        for (int step = 0; step < 200; ++step) {
            editor::CellChanges c;
            if (kind == 0) {
                c = editor::invert(grid);
            } else if (kind == 1) {
                for (std::int32_t& cell : grid.cells()) cell = int(random() & 1);
                c.area = editor::kWholeGrid;
            } else {
                c = editor::set_every_cell(grid, step % 2 == 0 ? 1 : 2);
            }
            history.record(grid, c.area);
        }
        bytes = history.bytes();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["history_MB"] = double(bytes) / (1 << 20);
    state.counters["peak_MB"] = peak_mb();
}
BENCHMARK(BM_History200WholeGridSteps)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_InvertAndRecord(benchmark::State& state) {
    MaskGrid grid;
    editor::GridHistory history(grid);
    for (auto _ : state) history.record(grid, editor::invert(grid).area);
}
BENCHMARK(BM_InvertAndRecord)->Unit(benchmark::kMillisecond);

void BM_GrowThenShrink(benchmark::State& state) {
    MaskGrid grid;
    for (std::int32_t x = 200; x < 500; ++x)
        for (std::int32_t y = 100; y < 450; ++y) grid.set_cell(x, y, (x * y) % 7 != 0);
    for (auto _ : state) {
        editor::grow(grid);
        editor::shrink(grid);
    }
}
BENCHMARK(BM_GrowThenShrink)->Unit(benchmark::kMillisecond);

// Fill by colour over a plain picture, marking and clearing by turns: 4-connected (0) or every
// cell of the colour (1).
void BM_Fill(benchmark::State& state) {
    Picture picture(736, 533, rgb(236, 232, 224));
    MaskGrid grid;
    int value = 1;
    for (auto _ : state) {
        if (state.range(0) == 0)
            editor::fill_connected(grid, picture, Point{10, 10}, 32, value);
        else
            editor::fill_everywhere(grid, picture, Point{10, 10}, 32, value);
        value = 1 - value;
    }
}
BENCHMARK(BM_Fill)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vb
