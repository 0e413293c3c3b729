/*
 * Gives the header's extern objects their single definitions, zero-filled at construction.
 */
#include "masks/scene_state.h"

namespace vb {

MaskGrid PrimaryMask;
MaskGrid SecondaryMask;
MotionAmplitudes motion_amplitudes;

}  // namespace vb
