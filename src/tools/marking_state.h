#pragma once

#include "platform/geometry.h"

namespace vb {

// The mask cursor and its two saved points: window pixels and cell indices at once, (0, 0) at
// start, never limited.
struct MarkingState {
    Point MaskCursor;
    Point RunStart;
    Point RunEnd;
};

// The mask tools' cursor for the life of the program, beside the grids of masks/scene_state.h;
// only the form's handlers name it.
extern MarkingState marking;

}  // namespace vb
