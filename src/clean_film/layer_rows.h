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
// and blue. Then either (`edge` false) into `cover` the share of each column's footprint that lies
// over marked texels (marked_before: the running count of marked texels, marked: 1 or 0), or
// (`edge` true) into `cover` the marks filtered linearly like the colour and into `slope` their
// change from the pair's first texel to its second. With no `marked` (a row without marks) both
// are 0.
void resample_layer_row(const ColumnTaps& taps, const Color* colors, const float* marked,
                        const float* marked_before, bool edge, float* red, float* green,
                        float* blue, float* cover, float* slope, std::int32_t count);

// The cover of a layer whose texels are larger than the output's pixels, from the marks filtered
// bilinearly at each pixel's centre: the pair of resampled rows (their filtered marks and slopes,
// the lower weighing row_weight) give the filtered value m and its slopes across and down, which
// x_scale and y_scale (texels per output pixel) turn into slopes per output pixel; the edge is the
// line where m is 1/2, and a pixel is covered by 1/2 plus its centre's distance inside that line,
// held to 0..1. A pixel whose centre lies on the edge of a straight run of marked cells is half
// covered, and one a pixel further in wholly; a corner of cells is cut smoothly instead of showing
// as a step of the size of a cell.
void edge_cover(float* alpha, const float* upper_mask, const float* upper_slope,
                const float* lower_mask, const float* lower_slope, float row_weight, float x_scale,
                float y_scale, std::int32_t count);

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
