#pragma once

#include "platform/canvas.h"
#include "platform/picture.h"

namespace vb {

// Palettes belong to 8-bit displays. Ours are true colour, so a palette holds no entries and
// selecting one changes nothing; the calls stay where a palette display would need them.
struct Palette {};

inline Palette palette_of(const Picture&) { return Palette{}; }

// Selects `palette` into the canvas and gives back the one selected before.
inline Palette SelectPalette(Canvas&, const Palette&, bool /*force_background*/) {
    return Palette{};
}

// The number of entries of the display's palette: none on a true-colour display.
inline int display_palette_size(const Canvas&) { return 0; }

}  // namespace vb
