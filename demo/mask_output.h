#pragma once

#include <string>

#include "masks/mask_grid.h"

namespace vb::demo {

// Writes a mask in the program's mask text format.
void save_mask(const std::string& file_name, const MaskGrid& grid);

}  // namespace vb::demo
