#include "platform/x11/x_screen.h"

#include <FL/Fl_Window.H>
#include <FL/x.H>

#include "platform/app_error.h"
#include "platform/x11/image_transfer.h"
#include "platform/x11/window_frame.h"
#include "platform/x11/x_errors.h"

namespace vb::x11 {

XScreen::XScreen(Fl_Window& window) : window_(window) {}

XScreen::~XScreen() = default;

Rect XScreen::window_bounds() { return outer_bounds(window_); }

Picture XScreen::read_screen(const Rect& area) {
    Display* display = open_display_quietly();
    const int screen = DefaultScreen(display);
    if (!transfer_) {
        transfer_ = std::make_unique<ImageTransfer>(display, DefaultVisual(display, screen),
                                                    DefaultDepth(display, screen));
        // The film reads the same window's rectangle at every frame.
        transfer_->expect_areas_up_to(area.width(), area.height());
    }
    // The root window gives BadMatch for any part off the screen too: that part reads black.
    const Rect part =
        area.intersect(Rect{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)});
    // Cleared to black only when some of it is not read.
    Picture image = part == area ? Picture::unset(area.width(), area.height())
                                 : Picture(area.width(), area.height());
    if (part.empty()) return image;
    transfer_->get(RootWindow(display, screen), part, image,
                   Point{part.left - area.left, part.top - area.top});
    return image;
}

Point XScreen::pointer_position() {
    Display* display = open_display_quietly();
    Window root = 0, child = 0;
    int root_x = 0, root_y = 0, win_x = 0, win_y = 0;
    unsigned int mask = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &root_x, &root_y, &win_x,
                  &win_y, &mask);
    return Point{root_x, root_y};
}

}  // namespace vb::x11
