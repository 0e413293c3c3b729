#pragma once

#include <cstdint>
#include <vector>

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

// A logical palette record: its version (always 0x300), its entry count and the entries.
struct PaletteRecord {
    struct Entry {
        std::uint8_t red = 0, green = 0, blue = 0, flags = 0;
    };
    std::uint16_t version = 0x300;
    std::uint16_t count = 0;
    std::vector<Entry> entries;
};

// Copies entries first .. first + record.count - 1 of the display's palette into the record;
// a display without a palette has none to copy.
inline void GetSystemPaletteEntries(const Canvas&, int /*first*/, PaletteRecord&) {}

inline Palette CreatePalette(const PaletteRecord&) { return Palette{}; }

}  // namespace vb
