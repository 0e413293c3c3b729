#include "platform/memory_screen.h"

#include "platform/app_error.h"

namespace vb {

MemoryScreen::MemoryScreen(MemoryCanvas& client, Rect bounds, Point client_origin,
                           Color frame_color, Color desktop_color, std::int32_t screen_width,
                           std::int32_t screen_height)
    : client_(client), bounds_(bounds), client_origin_(client_origin), frame_color_(frame_color),
      desktop_color_(desktop_color), screen_{0, 0, screen_width, screen_height} {}

Picture MemoryScreen::read_screen(const Rect& area) {
    if (unreadable_) throw AppError(kCanvasCannotDrawMessage);
    Picture image(area.width(), area.height(), clBlack);
    const Picture& client = client_.surface();
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
        for (std::int32_t x = area.left; x < area.right; ++x) {
            if (!screen_.contains(x, y)) continue;
            Color c = desktop_color_;
            if (bounds_.contains(x, y)) {
                const std::int32_t cx = x - client_origin_.x;
                const std::int32_t cy = y - client_origin_.y;
                c = client.contains(cx, cy) ? client.pixel(cx, cy) : frame_color_;
            }
            image.set_pixel(x - area.left, y - area.top, c);
        }
    }
    return image;
}

}  // namespace vb
