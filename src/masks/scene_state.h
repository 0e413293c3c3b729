#pragma once

#include "masks/mask_grid.h"
#include "masks/motion_amplitudes.h"
#include "platform/geometry.h"

namespace vb {

// The mask cursor and its two saved points: window pixels and cell indices at once, (0, 0) at
// start, never limited.
struct MarkingState {
    Point MaskCursor;
    Point RunStart;
    Point RunEnd;
};

// The state the commands share for the life of the program, all zero at start: the two mask
// grids, the sway amplitudes the scene loading draws for the film, and the mask cursor of the
// tools. Only the form's handlers name it; the subsystems take what they work on as arguments.
extern MaskGrid PrimaryMask;
extern MaskGrid SecondaryMask;
extern MotionAmplitudes motion_amplitudes;
extern MarkingState marking;

}  // namespace vb
