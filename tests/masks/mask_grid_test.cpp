/*
 * Checks that the grid starts at zero, stores its 736 columns of 533 cells one after another, and
 * ignores positions outside.
 */
#include "masks/mask_grid.h"

#include <gtest/gtest.h>

namespace vb {
namespace {

TEST(MaskGrid, StartsAllZero) {
    const MaskGrid grid;
    EXPECT_EQ(grid.cells().size(), 392288u);
    for (std::int32_t v : grid.cells()) ASSERT_EQ(v, 0);
}

TEST(MaskGrid, CellsAreStoredXOuterInFileOrder) {
    MaskGrid grid;
    grid.set_cell(1, 2, 1);
    grid.set_cell(2, 1, -7);
    grid.set_cell(736, 533, 2);
    // The index is (x - 1) * 533 + (y - 1), so (1, 2) is 1 and (2, 1) is 533.
    EXPECT_EQ(grid.cells()[1], 1);
    EXPECT_EQ(grid.cells()[533], -7);
    EXPECT_EQ(grid.cells().back(), 2);
    EXPECT_TRUE(grid.marked(1, 2));
    EXPECT_FALSE(grid.marked(736, 533));  // only exactly 1 is marked
}

TEST(MaskGrid, PositionsOutsideTheGridNameNoCell) {
    MaskGrid grid;
    const std::int32_t outside[][2] = {{0, 1},   {1, 0},         {737, 1},      {1, 534},
                                       {-5, -5}, {INT32_MIN, 3}, {3, INT32_MAX}};
    for (const auto& p : outside) {
        grid.set_cell(p[0], p[1], 9);
        EXPECT_EQ(grid.cell(p[0], p[1]), 0);
    }
    // Unchecked, (1, 534) would land on the cell of (2, 1).
    EXPECT_EQ(grid, MaskGrid());
}

}  // namespace
}  // namespace vb
