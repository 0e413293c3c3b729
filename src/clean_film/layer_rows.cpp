#include "clean_film/layer_rows.h"

#if defined(__x86_64__)
#define VB_ROW_CLONES __attribute__((target_clones("arch=haswell", "default")))
#else
#define VB_ROW_CLONES
#endif
// The helpers of a cloned loop are made part of each clone, and so compiled for its processor.
#define VB_IN_CLONE inline __attribute__((always_inline))

namespace vb {

VB_ROW_CLONES void resample_layer_row(const ColumnTaps& taps, const Color* __restrict colors,
                                      const float* __restrict marked,
                                      const float* __restrict marked_before, float* __restrict red,
                                      float* __restrict green, float* __restrict blue,
                                      float* __restrict cover, std::int32_t count) {
    const std::int32_t* __restrict tap = taps.tap;
    const float* __restrict tap_weight = taps.tap_weight;
    for (std::int32_t k = 0; k < count; ++k) {
        // Through signed integers, which convert to floats in one instruction.
        const std::int32_t a = std::int32_t(colors[tap[k]]);
        const std::int32_t b = std::int32_t(colors[tap[k] + 1]);
        const float w = tap_weight[k];
        const float ar = float((a >> 16) & 0xFF), ag = float((a >> 8) & 0xFF), ab = float(a & 0xFF);
        const float br = float((b >> 16) & 0xFF), bg = float((b >> 8) & 0xFF), bb = float(b & 0xFF);
        red[k] = ar + (br - ar) * w;
        green[k] = ag + (bg - ag) * w;
        blue[k] = ab + (bb - ab) * w;
    }
    if (marked == nullptr) {
        for (std::int32_t k = 0; k < count; ++k) cover[k] = 0;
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
