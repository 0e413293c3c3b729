#pragma once

#include <X11/Xlib.h>

namespace vb::x11 {

// Xlib's default error handler prints and exits, and FLTK's prints a warning: neither may happen
// here. Opens FLTK's display connection if needed, then installs a handler that only records the
// first error, so each X operation can check for it and turn it into an AppError. Idempotent; it
// must run after FLTK opened the display, because FLTK installs its own handler at that moment.
Display* open_display_quietly();

// Brackets a group of requests: the constructor flushes earlier requests (and forgets their
// errors, which belong to someone else), failed() waits until the server has processed the
// group's requests and tells whether any of them raised an error.
class ErrorTrap {
  public:
    explicit ErrorTrap(Display* display);
    bool failed();

  private:
    Display* display_;
};

}  // namespace vb::x11
