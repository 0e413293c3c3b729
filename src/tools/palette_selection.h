#pragma once

#include "platform/canvas.h"
#include "platform/palette.h"
#include "platform/picture.h"

namespace vb {

// Selects a picture's palette into the window canvas (background forced) for the length of an
// operation, and selects the kept one back at its end, also when a failure ends it early.
class PaletteSelection {
  public:
    PaletteSelection(Canvas& canvas, const Picture& picture)
        : canvas_(canvas), kept_(SelectPalette(canvas, palette_of(picture), true)) {}
    ~PaletteSelection() { SelectPalette(canvas_, kept_, true); }

    PaletteSelection(const PaletteSelection&) = delete;
    PaletteSelection& operator=(const PaletteSelection&) = delete;

  private:
    Canvas& canvas_;
    Palette kept_;
};

}  // namespace vb
