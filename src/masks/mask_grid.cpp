/*
 * Defines two zero-filled mask grids and one set of zero amplitudes.
 */
#include "masks/mask_grid.h"

namespace vb {

MaskGrid PrimaryMask;
MaskGrid SecondaryMask;
MotionAmplitudes Amplitudes;

}  // namespace vb
