#pragma once

#include <cstdint>
#include <vector>

#include "masks/mask_grid.h"
#include "platform/color.h"
#include "platform/picture.h"

namespace vb {

// A layer's picture as the clean film samples it, with its mask. Texel (i, j), i = 0..736 and
// j = 0..533, is the picture's pixel (i, j), the square from (i, j) to (i + 1, j + 1) in picture
// positions; it is marked where the layer paints it in the captured film: the mask's cell (i, j)
// holds exactly 1, 1 <= i <= 735, 1 <= j <= 532, and the pixel lies inside the picture.
//
// A pixel on the edge of the marks is filtered with its unmarked neighbours, whose colours (the
// photo's own backdrop, say) must not bleed into the figure's outline: so the unmarked texels up
// to kBleedRings steps from the marks take the colours of their marked neighbours instead, ring
// after ring. Each texel of a ring takes the mean of its neighbours (8 around it) that are marked
// or were taken in an earlier ring, each channel rounded to nearest, halves up.
class LayerTexture {
  public:
    // A texel for each of the grid's cells and one for row and column 0, which have none.
    static constexpr std::int32_t kWidth = MaskGrid::kWidth + 1;
    static constexpr std::int32_t kHeight = MaskGrid::kHeight + 1;
    static constexpr std::int32_t kBleedRings = 3;

    LayerTexture(const MaskGrid& mask, const Picture& picture);

    // 0x00RRGGBB, and bit 24 set where the texel is marked.
    const Color* colors(std::int32_t j) const { return colors_.data() + std::size_t(j) * kWidth; }
    // 1 where marked, 0 elsewhere.
    const float* marked(std::int32_t j) const { return marked_.data() + std::size_t(j) * kWidth; }
    // Element k (0..kWidth) is the number of marked texels of row j left of column k.
    const float* marked_before(std::int32_t j) const {
        return marked_before_.data() + std::size_t(j) * (kWidth + 1);
    }

    // The rows and columns that hold marks; first > last when none is marked.
    std::int32_t first_row() const { return first_row_; }
    std::int32_t last_row() const { return last_row_; }
    std::int32_t first_column() const { return first_column_; }
    std::int32_t last_column() const { return last_column_; }
    bool empty() const { return last_row_ < first_row_; }

  private:
    std::vector<Color> colors_;
    std::vector<float> marked_;
    std::vector<float> marked_before_;
    std::int32_t first_row_ = 1, last_row_ = 0, first_column_ = 1, last_column_ = 0;
};

}  // namespace vb
