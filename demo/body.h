#pragma once

#include "shapes.h"

namespace vb::demo {

// The figures stand in the middle of the picture, facing the viewer, feet near the bottom.
constexpr double kAxis = 368;

// The outline both figures share. The first figure adds long hair and a skirt to it and the
// second only things that stay inside those, so the back view of the first figure, which the
// film shows through either mask, covers every pixel of both masks.
struct Body {
    Shape head;
    Shape neck;
    Shape torso;   // shoulders to waist
    Shape pelvis;  // waist to the top of the legs
    Shape arm[2];  // shoulder to wrist
    Shape hand[2];
    Shape leg[2];
    Shape foot[2];
};

// Index 0 is the side on the picture's left, 1 the side on its right.
Body standard_body();

// The head's landmarks, shared by the faces.
constexpr Vec kHeadCentre{kAxis, 84};
constexpr double kHeadRx = 35;
constexpr double kHeadRy = 43;

}  // namespace vb::demo
