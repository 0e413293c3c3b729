/*
 * Composes a screen read from three layers, the desktop colour, the window's frame and the
 * client's pixels, each painted over the one before. The client canvas is held by reference, so a
 * read shows its pixels of that moment and the canvas must outlive the screen.
 */
#include "platform/memory_screen.h"

#include <algorithm>

#include "platform/app_error.h"

namespace vb {

MemoryScreen::MemoryScreen(MemoryCanvas& client, Rect bounds, Point client_origin,
                           Color frame_color, Color desktop_color, std::int32_t screen_width,
                           std::int32_t screen_height)
    : client_(client),
      bounds_(bounds),
      client_origin_(client_origin),
      frame_color_(frame_color),
      desktop_color_(desktop_color),
      screen_{0, 0, screen_width, screen_height} {}

Picture MemoryScreen::read_screen(const Rect& area) {
    if (unreadable_) cannot_draw();
    // Only what lies off the screen needs the black it reads as.
    Picture image = area.intersect(screen_) == area ? Picture::unset(area.width(), area.height())
                                                    : Picture(area.width(), area.height(), clBlack);
    const Picture& client = client_.surface();
    const Rect shown = area.intersect(screen_);
    // Where nothing overlaps, intersect gives the zero rectangle; its bottom of 0 makes the row
    // tests below skip that layer, since shown rows are never negative.
    const Rect window = shown.intersect(bounds_);
    const Rect client_area =
        Rect{client_origin_.x, client_origin_.y, client_origin_.x + client.width(),
             client_origin_.y + client.height()}
            .intersect(window);
    // Row by row: the desktop, the window's frame over it, the client area over that.
    for (std::int32_t y = shown.top; y < shown.bottom; ++y) {
        Color* out = image.row(y - area.top);
        // Screen columns become places in the output row: with area.left at 100, a window starting
        // at 130 is filled from column 30.
        const auto span = [&](const Rect& r) { return out + (r.left - area.left); };
        std::fill(span(shown), span(shown) + shown.width(), desktop_color_);
        if (y < window.top || y >= window.bottom) continue;
        std::fill(span(window), span(window) + window.width(), frame_color_);
        if (y < client_area.top || y >= client_area.bottom) continue;
        // Taking off the origin gives the client's own row and column: origin 104 and left edge
        // 110 read from column 6.
        const Color* in = client.row(y - client_origin_.y) + (client_area.left - client_origin_.x);
        std::copy(in, in + client_area.width(), span(client_area));
    }
    return image;
}

}  // namespace vb
