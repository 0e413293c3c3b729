#include "platform/x11/x_errors.h"

#include <FL/Fl.H>
#include <FL/x.H>

namespace vb::x11 {

namespace {

// Error events arrive asynchronously, so the handler can only record them; the code that made the
// request finds the record after an XSync. Throwing from inside Xlib's callback is not safe.
int g_first_error = 0;
// The serial number of the first request of the running trap: errors of earlier ones are not its.
unsigned long g_first_serial = 0;

int record_error(Display*, XErrorEvent* event) {
    if (g_first_error == 0 && event->serial >= g_first_serial) g_first_error = event->error_code;
    return 0;
}

void no_message(const char*, ...) {}

}  // namespace

Display* open_display_quietly() {
    static bool installed = false;
    if (!installed) {
        fl_open_display();
        XSetErrorHandler(record_error);
        // FLTK reports X errors and minor troubles through these two; the program logs nothing.
        Fl::warning = no_message;
        Fl::error = no_message;
        installed = true;
    }
    return fl_display;
}

ErrorTrap::ErrorTrap(Display* display) : display_(display) {
    g_first_serial = NextRequest(display_);
    g_first_error = 0;
}

bool ErrorTrap::failed() {
    XSync(display_, False);
    return failed_after_reply();
}

bool ErrorTrap::failed_after_reply() {
    const bool failed = g_first_error != 0;
    g_first_error = 0;
    return failed;
}

}  // namespace vb::x11
