#pragma once

#include <cstdint>
#include <vector>

namespace vb {

// 736 x 533 cells of 32-bit signed integers, addressed 1-based as (x, y) with x the outer index:
// the cells are stored column after column, in the order of the mask text file. Cell (x, y)
// stands for picture pixel (x, y); pixel column 0 and row 0 have no cell. 1 means marked.
class MaskGrid {
  public:
    static constexpr std::int32_t kWidth = 736;
    static constexpr std::int32_t kHeight = 533;
    static constexpr std::size_t kCellCount = std::size_t(kWidth) * kHeight;  // 392,288

    MaskGrid() : cells_(kCellCount, 0) {}

    static bool in_grid(std::int32_t x, std::int32_t y) {
        return x >= 1 && x <= kWidth && y >= 1 && y <= kHeight;
    }

    // A position outside the grid names no cell: it reads as 0 and a write to it changes nothing.
    std::int32_t cell(std::int32_t x, std::int32_t y) const {
        return in_grid(x, y) ? cells_[index(x, y)] : 0;
    }
    void set_cell(std::int32_t x, std::int32_t y, std::int32_t value) {
        if (in_grid(x, y)) cells_[index(x, y)] = value;
    }
    bool marked(std::int32_t x, std::int32_t y) const { return cell(x, y) == 1; }

    // The cells in file order: (1, 1), (1, 2), ... (1, 533), (2, 1), ... (736, 533).
    std::vector<std::int32_t>& cells() { return cells_; }
    const std::vector<std::int32_t>& cells() const { return cells_; }

    friend bool operator==(const MaskGrid&, const MaskGrid&) = default;

  private:
    static std::size_t index(std::int32_t x, std::int32_t y) {
        return std::size_t(x - 1) * kHeight + std::size_t(y - 1);
    }

    std::vector<std::int32_t> cells_;
};

}  // namespace vb
