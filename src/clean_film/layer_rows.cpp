#include "clean_film/layer_rows.h"

#if defined(__x86_64__)
#define VB_ROW_CLONES __attribute__((target_clones("arch=haswell", "default")))
#else
#define VB_ROW_CLONES
#endif

namespace vb {

VB_ROW_CLONES void resample_layer_row(const ColumnTaps& taps, const Color* __restrict colors,
                                      const float* __restrict marked,
                                      const float* __restrict marked_before, float* __restrict red,
                                      float* __restrict green, float* __restrict blue,
                                      float* __restrict cover, std::int32_t count) {
    const std::int32_t* __restrict tap = taps.tap;
    const float* __restrict tap_weight = taps.tap_weight;
    for (std::int32_t k = 0; k < count; ++k) {
        const Color a = colors[tap[k]];
        const Color b = colors[tap[k] + 1];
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

VB_ROW_CLONES void blend_layer_row(float* __restrict red, float* __restrict green,
                                   float* __restrict blue, const float* __restrict upper_red,
                                   const float* __restrict upper_green,
                                   const float* __restrict upper_blue,
                                   const float* __restrict lower_red,
                                   const float* __restrict lower_green,
                                   const float* __restrict lower_blue, float row_weight,
                                   const float* __restrict alpha, std::int32_t count) {
    for (std::int32_t k = 0; k < count; ++k) {
        const float r = upper_red[k] + (lower_red[k] - upper_red[k]) * row_weight;
        const float g = upper_green[k] + (lower_green[k] - upper_green[k]) * row_weight;
        const float b = upper_blue[k] + (lower_blue[k] - upper_blue[k]) * row_weight;
        const float a = alpha[k];
        red[k] += (r - red[k]) * a;
        green[k] += (g - green[k]) * a;
        blue[k] += (b - blue[k]) * a;
    }
}

VB_ROW_CLONES void split_channels(const Color* __restrict pixels, float* __restrict red,
                                  float* __restrict green, float* __restrict blue,
                                  std::int32_t count) {
    for (std::int32_t k = 0; k < count; ++k) {
        const Color c = pixels[k];
        red[k] = float((c >> 16) & 0xFF);
        green[k] = float((c >> 8) & 0xFF);
        blue[k] = float(c & 0xFF);
    }
}

namespace {

inline std::uint32_t level(float v) {
    // Held first, then rounded: the conversion truncates a value of at least 0.
    const float held = v < 0 ? 0.0f : (v > 255 ? 255.0f : v);
    return std::uint32_t(std::int32_t(held + 0.5f));
}

}  // namespace

VB_ROW_CLONES void join_channels(const float* __restrict red, const float* __restrict green,
                                 const float* __restrict blue, Color* __restrict pixels,
                                 std::int32_t count) {
    for (std::int32_t k = 0; k < count; ++k)
        pixels[k] = (level(red[k]) << 16) | (level(green[k]) << 8) | level(blue[k]);
}

}  // namespace vb
