#pragma once

#include "masks/mask_grid.h"
#include "masks/motion_amplitudes.h"

namespace vb {

// The state the commands share for the life of the program, all zero at start: the two mask
// grids and the sway amplitudes the scene loading draws for the film (the mask tools' cursor is
// in tools/marking_state.h). Only the form's handlers name it; the subsystems take what they work
// on as arguments.
extern MaskGrid PrimaryMask;
extern MaskGrid SecondaryMask;
extern MotionAmplitudes motion_amplitudes;

}  // namespace vb
