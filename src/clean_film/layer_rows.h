#pragma once

#include <cstdint>

#include "platform/color.h"

namespace vb {

// The clean film's inner loops over one row, `count` output columns at once. Compiled twice where
// the processor may have AVX2 and FMA, eight columns a step, and chosen when the program starts.

// Where each output column of a layer falls in its texture (see LayerTexture): the bilinear pair
// of texels tap, tap + 1 with the second weighing tap_weight; and the footprint's picture columns,
// from cover_from + from_part to cover_to + to_part, whose width is 1 / inv_width.
struct ColumnTaps {
    const std::int32_t* tap;
    const float* tap_weight;
    const std::int32_t* cover_from;
    const float* from_part;
    const std::int32_t* cover_to;
    const float* to_part;
    const float* inv_width;
};

// A texture row resampled to the output columns: its colour by linear filtering into red, green
// and blue, and into `cover` the share of each column's footprint that lies over marked texels
// (marked_before: the running count of marked texels, marked: 1 or 0). With no `marked` (a row
// without marks) the cover is 0.
void resample_layer_row(const ColumnTaps& taps, const Color* colors, const float* marked,
                        const float* marked_before, float* red, float* green, float* blue,
                        float* cover, std::int32_t count);

// alpha += weight x cover.
void add_cover(float* alpha, const float* cover, float weight, std::int32_t count);

// A layer over a run of output columns: its colour mixes two resampled rows (red planes, green
// and blue following `plane` apart; the lower weighing row_weight), and covers each pixel by alpha.
struct LayerRun {
    const float* upper;
    const float* lower;
    std::int32_t plane;
    float row_weight;
    const float* alpha;
};

// out[k] = the `layer_count` layers (0, 1 or 2) in order over source[k], rounded to nearest and
// held to 0..255. `out` may be `source`.
void composite_row(const Color* source, Color* out, const LayerRun* layers,
                   std::int32_t layer_count, std::int32_t count);

}  // namespace vb
