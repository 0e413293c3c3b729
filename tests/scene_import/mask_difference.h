#pragma once

#include <string>

#include "masks/mask_grid.h"

namespace vb::scene_import {

// The first cell where two grids differ, for a readable failure; empty when they are the same.
inline std::string first_difference(const MaskGrid& got, const MaskGrid& expected) {
    for (std::int32_t x = 1; x <= MaskGrid::kWidth; ++x)
        for (std::int32_t y = 1; y <= MaskGrid::kHeight; ++y)
            if (got.cell(x, y) != expected.cell(x, y))
                return "cell (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                       std::to_string(got.cell(x, y)) + ", expected " +
                       std::to_string(expected.cell(x, y));
    return "";
}

}  // namespace vb::scene_import
