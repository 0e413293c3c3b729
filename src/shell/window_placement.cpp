#include "shell/window_placement.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace vb {

std::optional<Rect> place_beside(const Rect& main, const Rect& area, OuterSize wished,
                                 OuterSize least) {
    // The room each side leaves, in the order a tie is settled.
    const Rect rooms[] = {
        {main.right, area.top, area.right, area.bottom},
        {area.left, area.top, main.left, area.bottom},
        {area.left, main.bottom, area.right, area.bottom},
        {area.left, area.top, area.right, main.top},
    };
    std::optional<Rect> best;
    for (std::size_t side = 0; side < std::size(rooms); ++side) {
        const Rect& room = rooms[side];
        const int width = std::min(wished.width, room.width());
        const int height = std::min(wished.height, room.height());
        if (width < least.width || height < least.height) continue;
        const bool sideways = side < 2;
        // Against the main window's edge, level with its top or left edge where the room allows.
        const int left = sideways ? (side == 0 ? room.left : room.right - width)
                                  : std::clamp(main.left, room.left, room.right - width);
        const int top = sideways ? std::clamp(main.top, room.top, room.bottom - height)
                                 : (side == 2 ? room.top : room.bottom - height);
        const Rect place{left, top, left + width, top + height};
        if (!best || width * height > best->width() * best->height()) best = place;
    }
    return best;
}

}  // namespace vb
