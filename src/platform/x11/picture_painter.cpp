/*
 * Draws parts of pictures straight onto an FLTK window, building the transfer and the GC on the
 * first successful put and reusing both afterwards.
 */
#include "platform/x11/picture_painter.h"

#include <FL/Fl_Window.H>
#include <FL/x.H>

#include "platform/app_error.h"
#include "platform/x11/image_transfer.h"
#include "platform/x11/x_errors.h"

namespace vb::x11 {

PicturePainter::PicturePainter(Fl_Window& window) : window_(window) {}

PicturePainter::~PicturePainter() {
    // The GC is still null if no put got as far as creating it.
    if (gc_ != nullptr && fl_display != nullptr) XFreeGC(fl_display, static_cast<GC>(gc_));
}

void PicturePainter::put(const Picture& picture, const Rect& part, Point at) {
    const Window id = window_.shown() ? fl_xid(&window_) : 0;
    if (id == 0) cannot_draw();
    if (!transfer_) {
        Display* display = open_display_quietly();
        XWindowAttributes attributes;
        // Throwing here leaves transfer_ empty, so the next put tries the whole setup again.
        if (!XGetWindowAttributes(display, id, &attributes)) cannot_draw();
        transfer_ = std::make_unique<ImageTransfer>(display, attributes.visual, attributes.depth);
        gc_ = XCreateGC(display, id, 0, nullptr);
    }
    transfer_->put(id, static_cast<GC>(gc_), picture, part, at);
}

}  // namespace vb::x11
