#pragma once

#include "masks/mask_grid.h"

namespace vb {

// "acces fichier": reads "corvinel.txt" into `primary`, then "corvinels.txt" into `secondary`,
// then re-seeds the random generator from the clock and draws the four amplitudes.
void LoadScene(MaskGrid& primary, MaskGrid& secondary, MotionAmplitudes& amplitudes);

// Writes `primary` to "corvinel.txt".
void SavePrimaryMask(const MaskGrid& primary);

}  // namespace vb
