#pragma once

#include "figure.h"

namespace vb::demo {

struct FaceStyle {
    Color skin;
    Color iris;
    Color brows;
    Color lips;
    bool lashes = false;
};

// The head in lit skin, then eyes, brows, nose, mouth and cheeks over it. The face is placed
// for the standard head.
void add_head(Figure& figure, const Shape& head, const FaceStyle& style);

}  // namespace vb::demo
