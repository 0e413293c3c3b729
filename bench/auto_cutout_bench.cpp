// The automatic cut-out's speed on 736 x 533 photo-like pictures (those of the quality table):
// the first result of a drag, from making the cut-out of the picture to the grid, and a
// correcting stroke on the same cut-out.

#include <benchmark/benchmark.h>

#include "cutout_scenes.h"
#include "editor/auto_cutout.h"

namespace {

using namespace vb;

const std::vector<bench_cutout::Case>& cases() {
    static const std::vector<bench_cutout::Case> all = bench_cutout::make_cases();
    return all;
}

// The figure's box and 5 % of its size round it, as the quality table drags it.
Rect dragged_box(const MaskGrid& truth) {
    const Rect box = bench_cutout::marked_box(truth);
    const std::int32_t mx = box.width() / 20, my = box.height() / 20;
    return Rect{box.left - mx, box.top - my, box.right + mx, box.bottom + my};
}

// A stroke of "figure" across the figure's middle row, 9 cells thick, as far as the figure goes.
editor::CutoutHints stroke_across(const MaskGrid& truth) {
    const Rect box = bench_cutout::marked_box(truth);
    const std::int32_t middle = (box.top + box.bottom) / 2;
    editor::CutoutHints hints;
    for (std::int32_t x = box.left; x < box.right; ++x)
        for (std::int32_t y = middle - 4; y <= middle + 4; ++y)
            if (truth.marked(x, y)) hints.set(x, y, editor::CellHint::kFigure);
    return hints;
}

void BM_FirstFind(benchmark::State& state) {
    const bench_cutout::Case& c = cases()[std::size_t(state.range(0))];
    const Rect box = dragged_box(c.truth);
    for (auto _ : state) {
        editor::AutoCutout cutout(c.picture);
        benchmark::DoNotOptimize(cutout.find(box, editor::CutoutHints()));
    }
    state.SetLabel(c.name);
}

void BM_Stroke(benchmark::State& state) {
    const bench_cutout::Case& c = cases()[std::size_t(state.range(0))];
    const Rect box = dragged_box(c.truth);
    const editor::CutoutHints hints = stroke_across(c.truth);
    for (auto _ : state) {
        state.PauseTiming();
        editor::AutoCutout cutout(c.picture);
        cutout.find(box, editor::CutoutHints());
        state.ResumeTiming();
        benchmark::DoNotOptimize(cutout.find(box, hints));
    }
    state.SetLabel(c.name);
}

// The demo's figures on the astronaut and the cat photos, a horse on grass, the ring and the star
// on gravel: the slowest (the second figure on the cat, whose tall box is shrunk least), middling
// and quick ones of the quality table's first finds.
void quality_table_pictures(benchmark::internal::Benchmark* runs) {
    for (int picture : {0, 1, 4, 7, 9}) runs->Arg(picture);
    runs->Unit(benchmark::kMillisecond)->Iterations(10);
}

BENCHMARK(BM_FirstFind)->Apply(quality_table_pictures);
BENCHMARK(BM_Stroke)->Apply(quality_table_pictures);

}  // namespace
