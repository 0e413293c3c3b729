#pragma once

#include <cstdint>
#include <functional>

#include "masks/mask_grid.h"
#include "masks/motion_amplitudes.h"

namespace vb {

// "acces fichier": reads "corvinel.txt" into `primary`, then "corvinels.txt" into `secondary`,
// then re-seeds the random generator from the clock and draws the four amplitudes. Each grid is
// replaced only by a wholly read file; a failure ends the loading there with its input/output
// error: a failure on the second file leaves `primary` loaded, and the amplitudes change only
// when both grids loaded. The seed is taken from `seed_source` at the moment of re-seeding.
void load_scene(MaskGrid& primary, MaskGrid& secondary, MotionAmplitudes& amplitudes,
                const std::function<std::uint64_t()>& seed_source = clock_seed);

// Writes `primary` to "corvinel.txt", replacing the old file only by a complete new one.
void save_primary_mask(const MaskGrid& primary);

}  // namespace vb
