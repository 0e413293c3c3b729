/*
 * Opens the X connection first and hands it to FLTK, so that an unreachable server yields false.
 */
#include "platform/x11/x_display.h"

#include <FL/x.H>

#include "platform/x11/x_errors.h"

namespace vb::x11 {

bool prepare_display() {
    if (!fl_display) {
        Display* display = XOpenDisplay(nullptr);
        if (!display) return false;
        fl_open_display(display);
    }
    open_display_quietly();
    return true;
}

}  // namespace vb::x11
