#pragma once

#include "platform/memory_canvas.h"
#include "platform/screen.h"

namespace vb {

// A screen in memory holding one window: its client area is a MemoryCanvas, set in a frame of
// `frame_color` whose outer rectangle is `bounds`; the client's top-left pixel stands at
// `client_origin` in screen coordinates. Everything else on the screen is `desktop_color`.
class MemoryScreen : public Screen {
  public:
    MemoryScreen(MemoryCanvas& client, Rect bounds, Point client_origin, Color frame_color,
                 Color desktop_color, std::int32_t screen_width = 1280,
                 std::int32_t screen_height = 1024);

    void set_pointer(Point p) { pointer_ = p; }
    // Makes the next reads fail, as a screen that cannot be read.
    void set_unreadable(bool unreadable) { unreadable_ = unreadable; }

    Rect window_bounds() override { return bounds_; }
    Picture read_screen(const Rect& area) override;
    Point pointer_position() override { return pointer_; }

  private:
    MemoryCanvas& client_;
    Rect bounds_;
    Point client_origin_;
    Color frame_color_;
    Color desktop_color_;
    Rect screen_;
    Point pointer_;
    bool unreadable_ = false;
};

}  // namespace vb
