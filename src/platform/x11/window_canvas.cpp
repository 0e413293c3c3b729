#include "platform/x11/window_canvas.h"

#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xutil.h>

#include "platform/app_error.h"
#include "platform/x11/image_transfer.h"
#include "platform/x11/x_errors.h"

namespace vb::x11 {

namespace {

Rect screen_rect(Display* display) {
    const int screen = DefaultScreen(display);
    return Rect{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
}

}  // namespace

WindowCanvas::WindowCanvas(Fl_Window& window, std::vector<const Fl_Widget*> controls,
                           bool shared_memory)
    : window_(window), controls_(std::move(controls)), shared_memory_(shared_memory) {}

WindowCanvas::~WindowCanvas() {
    if (gc_ != nullptr && fl_display != nullptr) XFreeGC(fl_display, static_cast<GC>(gc_));
}

Rect WindowCanvas::client_rect() const { return Rect{0, 0, window_.w(), window_.h()}; }

unsigned long WindowCanvas::window_id() const {
    const Window id = window_.shown() ? fl_xid(&window_) : 0;
    if (id == 0) cannot_draw();
    return id;
}

ImageTransfer& WindowCanvas::transfer() {
    if (!transfer_) {
        Display* display = open_display_quietly();
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, window_id(), &attributes)) cannot_draw();
        transfer_ = std::make_unique<ImageTransfer>(display, attributes.visual, attributes.depth,
                                                    shared_memory_);
        transfer_->expect_areas_up_to(attributes.width, attributes.height);
        gc_ = XCreateGC(display, window_id(), 0, nullptr);
    }
    return *transfer_;
}

Rect WindowCanvas::on_screen(const Rect& area) const {
    Display* display = fl_display;
    const Window id = window_id();
    int root_x = 0, root_y = 0;
    Window child = 0;
    if (!XTranslateCoordinates(display, id, DefaultRootWindow(display), 0, 0, &root_x, &root_y,
                               &child))
        cannot_draw();
    const Rect on_screen_root =
        Rect{area.left + root_x, area.top + root_y, area.right + root_x, area.bottom + root_y}
            .intersect(screen_rect(display));
    if (on_screen_root.empty()) return Rect{};
    return Rect{on_screen_root.left - root_x, on_screen_root.top - root_y,
                on_screen_root.right - root_x, on_screen_root.bottom - root_y};
}

void WindowCanvas::clip_to_drawing_area() {
    // The buttons and the scroll bar are FLTK widgets drawn into the same X window, not child
    // windows, so X does not keep drawing off them: the GC's clip does, taken anew each time
    // because scrolling moves the buttons.
    Region clip = XCreateRegion();
    XRectangle client{0, 0, static_cast<unsigned short>(window_.w()),
                      static_cast<unsigned short>(window_.h())};
    XUnionRectWithRegion(&client, clip, clip);
    for (const Fl_Widget* control : controls_) {
        if (!control->visible_r()) continue;
        Region hole = XCreateRegion();
        XRectangle r{static_cast<short>(control->x()), static_cast<short>(control->y()),
                     static_cast<unsigned short>(control->w()),
                     static_cast<unsigned short>(control->h())};
        XUnionRectWithRegion(&r, hole, hole);
        XSubtractRegion(clip, hole, clip);
        XDestroyRegion(hole);
    }
    XSetRegion(fl_display, static_cast<GC>(gc_), clip);
    XDestroyRegion(clip);
}

void WindowCanvas::paint_client_area(const Rect& area, const AreaPainter& paint) {
    // A layer of the film is a whole window of pixels: it is read back into the shared segment,
    // painted there and put back, without a picture in between. Where the area cannot be read so
    // (part of it is off the screen, or the server shares no memory) it goes the usual way, which
    // first finds out what lies on the screen: asking that every time would be one more round
    // trip to the server for every transfer.
    ImageTransfer& image_transfer = transfer();
    clip_to_drawing_area();
    const auto edit = [&](Color* pixels, std::ptrdiff_t stride) { paint(area, pixels, stride); };
    if (image_transfer.edit_in_place(window_id(), static_cast<GC>(gc_), area, edit)) return;
    Canvas::paint_client_area(area, paint);
}

Picture WindowCanvas::read_pixels(const Rect& area) {
    ImageTransfer& image_transfer = transfer();
    // XGetImage of a window answers BadMatch when any part of the rectangle is off the screen
    // (a window dragged partly out of view), so only the on-screen part is read; the rest of the
    // picture stays black, and the put that follows cannot show there anyway.
    const Rect part = on_screen(area);
    // Cleared to black only when some of it is not read.
    Picture image = part == area ? Picture::unset(area.width(), area.height())
                                 : Picture(area.width(), area.height());
    if (part.empty()) return image;
    image_transfer.get(window_id(), part, image, Point{part.left - area.left, part.top - area.top});
    return image;
}

void WindowCanvas::write_pixels(const Picture& image, Point at) {
    const Rect target =
        Rect{at.x, at.y, at.x + image.width(), at.y + image.height()}.intersect(client_rect());
    if (target.empty()) return;
    ImageTransfer& image_transfer = transfer();
    clip_to_drawing_area();
    image_transfer.put(
        window_id(), static_cast<GC>(gc_), image,
        Rect{target.left - at.x, target.top - at.y, target.right - at.x, target.bottom - at.y},
        Point{target.left, target.top});
}

}  // namespace vb::x11
