#pragma once

#include "masks/mask_grid.h"
#include "platform/canvas.h"
#include "platform/screen.h"

namespace vb {

// "vision (2 tours)": the 101 frames of the film, each painted onto `canvas` and captured from
// `screen` into its numbered bitmap file in the current folder.
void RunFilm(Canvas& canvas, Screen& screen, const MaskGrid& primary, const MaskGrid& secondary,
             const MotionAmplitudes& amplitudes);

}  // namespace vb
