#pragma once

#include <optional>

#include "platform/geometry.h"

namespace vb {

// A window's outer size (its frame included), wished for or the least it can do with.
struct OuterSize {
    int width = 0;
    int height = 0;
};

// Where a window of outer size `wished` goes beside `main` (outer rectangles, root coordinates)
// without covering it, within the screen's work area `area`: on the free side, right of the main
// window, left of it, below or above, where it can be largest, shrunk to that side's room but no
// smaller than `least` (a tie goes to the side named first). Beside its edge, level with it as
// far as the area allows. Nothing when no side has room for `least`.
std::optional<Rect> place_beside(const Rect& main, const Rect& area, OuterSize wished,
                                 OuterSize least);

}  // namespace vb
