#include "clean_film/layer_rows.h"

#include <cmath>

#if defined(__x86_64__)
#define VB_ROW_CLONES __attribute__((target_clones("arch=haswell", "default")))
#else
#define VB_ROW_CLONES
#endif
// The helpers of a cloned loop are made part of each clone, and so compiled for its processor.
#define VB_IN_CLONE inline __attribute__((always_inline))

namespace vb {

namespace {

// Two texels' colours mixed, the second weighing w; signed, as they convert to floats in one
// instruction.
VB_IN_CLONE void mix_colors(std::int32_t a, std::int32_t b, float w, float& red, float& green,
                            float& blue) {
    const float ar = float((a >> 16) & 0xFF), ag = float((a >> 8) & 0xFF), ab = float(a & 0xFF);
    const float br = float((b >> 16) & 0xFF), bg = float((b >> 8) & 0xFF), bb = float(b & 0xFF);
    red = ar + (br - ar) * w;
    green = ag + (bg - ag) * w;
    blue = ab + (bb - ab) * w;
}

}  // namespace

VB_ROW_CLONES void resample_layer_row(const ColumnTaps& taps, const Color* __restrict colors,
                                      const float* __restrict marked,
                                      const float* __restrict marked_before, bool edge,
                                      float* __restrict red, float* __restrict green,
                                      float* __restrict blue, float* __restrict cover,
                                      float* __restrict slope, std::int32_t count) {
    const std::int32_t* __restrict tap = taps.tap;
    const float* __restrict tap_weight = taps.tap_weight;
    // The texels carry their mark in bit 24 (see LayerTexture): the edge's marks come with the
    // colours. Two loops rather than a test in one, which the compiler would not make eight wide.
    const bool marks_with_colors = edge && marked != nullptr;
    if (marks_with_colors) {
        for (std::int32_t k = 0; k < count; ++k) {
            const std::int32_t a = std::int32_t(colors[tap[k]]);
            const std::int32_t b = std::int32_t(colors[tap[k] + 1]);
            const float w = tap_weight[k];
            mix_colors(a, b, w, red[k], green[k], blue[k]);
            const float am = float((a >> 24) & 1), bm = float((b >> 24) & 1);
            cover[k] = am + (bm - am) * w;
            slope[k] = bm - am;
        }
        return;
    }
    for (std::int32_t k = 0; k < count; ++k)
        mix_colors(std::int32_t(colors[tap[k]]), std::int32_t(colors[tap[k] + 1]), tap_weight[k],
                   red[k], green[k], blue[k]);
    if (marked == nullptr) {
        for (std::int32_t k = 0; k < count; ++k) cover[k] = 0;
        if (edge)
            for (std::int32_t k = 0; k < count; ++k) slope[k] = 0;
        return;
    }
    const std::int32_t* __restrict from = taps.cover_from;
    const std::int32_t* __restrict to = taps.cover_to;
    const float* __restrict from_part = taps.from_part;
    const float* __restrict to_part = taps.to_part;
    const float* __restrict inv_width = taps.inv_width;
    for (std::int32_t k = 0; k < count; ++k) {
        // The marked length up to a position: the whole texels before it and the part of its own.
        const float whole = marked_before[to[k]] - marked_before[from[k]];
        cover[k] =
            (whole + to_part[k] * marked[to[k]] - from_part[k] * marked[from[k]]) * inv_width[k];
    }
}

VB_ROW_CLONES void edge_cover(float* __restrict alpha, const float* __restrict upper_mask,
                              const float* __restrict upper_slope,
                              const float* __restrict lower_mask,
                              const float* __restrict lower_slope, float row_weight, float x_scale,
                              float y_scale, std::int32_t count) {
    for (std::int32_t k = 0; k < count; ++k) {
        const float m = upper_mask[k] + (lower_mask[k] - upper_mask[k]) * row_weight;
        const float across =
            (upper_slope[k] + (lower_slope[k] - upper_slope[k]) * row_weight) * x_scale;
        const float down = (lower_mask[k] - upper_mask[k]) * y_scale;
        // Where the marks do not change they are all 0 or all 1, and the tiny floor under the
        // slope makes that nothing or all.
        const float steep_squared = across * across + down * down;
        const float steep = std::sqrt(steep_squared > 1e-12f ? steep_squared : 1e-12f);
        float a = 0.5f + (m - 0.5f) / steep;
        a = a < 0.0f ? 0.0f : a;
        a = a > 1.0f ? 1.0f : a;
        alpha[k] = a;
    }
}

VB_ROW_CLONES void add_cover(float* __restrict alpha, const float* __restrict cover, float weight,
                             std::int32_t count) {
    for (std::int32_t k = 0; k < count; ++k) alpha[k] += weight * cover[k];
}

namespace {

VB_IN_CLONE std::int32_t level(float v) {
    // Rounded, then held: the conversion truncates towards 0, and so takes what is below -0.5 to
    // 0 or less, which the holding makes 0.
    const std::int32_t rounded = std::int32_t(v + 0.5f);
    return rounded < 0 ? 0 : (rounded > 255 ? 255 : rounded);
}

// One layer over a pixel's channels.
VB_IN_CLONE void blend(const LayerRun& l, std::int32_t k, float& r, float& g, float& b) {
    const float w = l.row_weight, a = l.alpha[k];
    const float* u = l.upper;
    const float* d = l.lower;
    const std::int32_t p = l.plane;
    const float lr = u[k] + (d[k] - u[k]) * w;
    const float lg = u[p + k] + (d[p + k] - u[p + k]) * w;
    const float lb = u[2 * p + k] + (d[2 * p + k] - u[2 * p + k]) * w;
    r += (lr - r) * a;
    g += (lg - g) * a;
    b += (lb - b) * a;
}

template <int kLayers>
VB_IN_CLONE void composite(const Color* source, Color* out, const LayerRun* layers,
                           std::int32_t count) {
    // Copies, so that the compiler sees the layers' pointers do not change in the loop.
    LayerRun l[kLayers > 0 ? kLayers : 1];
    for (int i = 0; i < kLayers; ++i) l[i] = layers[i];
    for (std::int32_t k = 0; k < count; ++k) {
        // Through signed integers, which convert to floats in one instruction.
        const std::int32_t c = std::int32_t(source[k]);
        float r = float((c >> 16) & 0xFF), g = float((c >> 8) & 0xFF), b = float(c & 0xFF);
        for (int i = 0; i < kLayers; ++i) blend(l[i], k, r, g, b);
        out[k] = Color((level(r) << 16) | (level(g) << 8) | level(b));
    }
}

}  // namespace

VB_ROW_CLONES void composite_row(const Color* source, Color* out, const LayerRun* layers,
                                 std::int32_t layer_count, std::int32_t count) {
    if (layer_count == 2)
        composite<2>(source, out, layers, count);
    else if (layer_count == 1)
        composite<1>(source, out, layers, count);
    else if (source != out)
        for (std::int32_t k = 0; k < count; ++k) out[k] = source[k];
}

}  // namespace vb
