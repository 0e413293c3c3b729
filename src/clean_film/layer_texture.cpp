/*
 * Builds a layer's tables for filtering in one go: texel colours, marks as floats and running
 * counts of marks along each row. A first pass copies the picture's pixels and finds the marks
 * with their bounds. The counts are summed from the finished marks, and colours then spread
 * outward from the marks, ring by ring, over unmarked texels. Neither the marks nor the counts
 * change while the colours spread.
 */
#include "clean_film/layer_texture.h"

#include <algorithm>

#include "film/draw_layer.h"
#include "masks/cell_pixel.h"

namespace vb {

LayerTexture::LayerTexture(const MaskGrid& mask, const Picture& picture)
    : colors_(std::size_t(kWidth) * kHeight, clBlack),
      marked_(std::size_t(kWidth) * kHeight, 0.0f),
      marked_before_(std::size_t(kWidth + 1) * kHeight, 0.0f) {
    // 0 unmarked, 1 marked, 2 taken in a ring.
    std::vector<std::uint8_t> known(std::size_t(kWidth) * kHeight, 0);
    const auto at = [](std::int32_t i, std::int32_t j) { return std::size_t(j) * kWidth + i; };
    // Starting past the far end lets the first mark lower these; the last row and column start at
    // 0, so without marks empty() holds.
    first_row_ = kHeight;
    first_column_ = kWidth;
    for (std::int32_t j = 0; j < kHeight; ++j)
        for (std::int32_t i = 0; i < kWidth; ++i) {
            const Point pixel = picture_pixel_of_cell(i, j);
            if (!picture.contains(pixel.x, pixel.y)) continue;
            colors_[at(i, j)] = picture.pixel(pixel.x, pixel.y);
            // The colour is already copied, so an unmarked texel beyond the rings' reach keeps the
            // picture's own.
            if (i < 1 || i > kLayerColumns || j < 1 || j > kLayerRows || !mask.marked(i, j))
                continue;
            known[at(i, j)] = 1;
            marked_[at(i, j)] = 1;
            first_row_ = std::min(first_row_, j);
            last_row_ = std::max(last_row_, j);
            first_column_ = std::min(first_column_, i);
            last_column_ = std::max(last_column_, i);
        }
    if (empty()) {
        first_row_ = first_column_ = 1;
        last_row_ = last_column_ = 0;
    }
    for (std::int32_t j = 0; j < kHeight; ++j) {
        float* before = marked_before_.data() + std::size_t(j) * (kWidth + 1);
        // Marks 0, 1, 1, 0 give 0, 0, 1, 2, 2: columns a to b - 1 hold before[b] - before[a]
        // marks.
        for (std::int32_t i = 0; i < kWidth; ++i) before[i + 1] = before[i] + marked_[at(i, j)];
    }

    for (std::int32_t ring = 1; ring <= kBleedRings && !empty(); ++ring) {
        // Held back until the ring is complete, so no texel averages one from its own ring and the
        // scan order doesn't matter.
        std::vector<std::pair<std::size_t, Color>> taken;
        // Only around the marks: the rings reach no further.
        const std::int32_t j_from = std::max(0, first_row_ - ring);
        const std::int32_t j_to = std::min(kHeight - 1, last_row_ + ring);
        const std::int32_t i_from = std::max(0, first_column_ - ring);
        const std::int32_t i_to = std::min(kWidth - 1, last_column_ + ring);
        for (std::int32_t j = j_from; j <= j_to; ++j)
            for (std::int32_t i = i_from; i <= i_to; ++i) {
                if (known[at(i, j)] != 0) continue;
                unsigned sum[3] = {0, 0, 0};
                unsigned count = 0;
                for (std::int32_t dj = -1; dj <= 1; ++dj)
                    for (std::int32_t di = -1; di <= 1; ++di) {
                        const std::int32_t ni = i + di, nj = j + dj;
                        if (ni < 0 || nj < 0 || ni >= kWidth || nj >= kHeight) continue;
                        if (known[at(ni, nj)] == 0) continue;
                        const Color c = colors_[at(ni, nj)];
                        sum[0] += red_of(c);
                        sum[1] += green_of(c);
                        sum[2] += blue_of(c);
                        ++count;
                    }
                if (count == 0) continue;
                // Halves round up in whole numbers: sum 5 over 2 texels gives (10 + 2) / 4 = 3.
                taken.emplace_back(at(i, j), rgb((sum[0] * 2 + count) / (2 * count),
                                                 (sum[1] * 2 + count) / (2 * count),
                                                 (sum[2] * 2 + count) / (2 * count)));
            }
        for (const auto& [index, color] : taken) {
            colors_[index] = color;
            known[index] = 2;
        }
    }
    // Tests the marks, not `known`, so texels taken in a ring stay without the bit.
    for (std::size_t k = 0; k < colors_.size(); ++k)
        if (marked_[k] != 0) colors_[k] |= Color(1) << 24;
}

}  // namespace vb
