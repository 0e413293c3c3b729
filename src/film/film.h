#pragma once

#include "film/frame_files.h"
#include "masks/mask_grid.h"
#include "masks/motion_amplitudes.h"
#include "platform/canvas.h"
#include "platform/screen.h"

namespace vb {

// "vision (2 tours)": the 101 frames of the film, each painted onto `canvas` and captured from
// `screen` into its numbered bitmap file in the current folder. The frames are painted over
// whatever the window shows; nothing clears it. Throws AppError when a picture cannot be loaded
// or a frame cannot be captured; the files of earlier frames stay.
void run_film(Canvas& canvas, Screen& screen, const MaskGrid& primary, const MaskGrid& secondary,
              const MotionAmplitudes& amplitudes);

// How far a frame's figures are shifted, in window pixels, before rounding.
struct Sway {
    double x = 0;
    double y = 0;
};
// The sinusoidal sway of a frame: frames 0..50 swing with the first-turn amplitudes, frames
// 51..100 with the second-turn ones.
Sway sway_for_frame(FrameIndex frame, const MotionAmplitudes& amplitudes);
// The same at any film time from 0 to 100, fractions of a frame included: up to 50 the first turn.
Sway sway_at(double film_frame, const MotionAmplitudes& amplitudes);

}  // namespace vb
