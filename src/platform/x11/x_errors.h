#pragma once

#include <X11/Xlib.h>

namespace vb::x11 {

// Xlib's default error handler prints and exits, and FLTK's prints a warning: neither may happen
// here. Opens FLTK's display connection if needed, then installs a handler that only records the
// first error, so each X operation can check for it and turn it into an AppError. Idempotent; it
// must run after FLTK opened the display, because FLTK installs its own handler at that moment.
Display* open_display_quietly();

// Brackets a group of requests. Errors of requests made before it belong to someone else and
// are ignored, told apart by their serial numbers rather than by a round trip to the server.
// failed() waits until the server has processed the group's requests and tells whether any of
// them raised an error. failed_after_reply() tells the same without waiting, right after a
// request that has a reply: the server answers only once it has processed every request before,
// and their errors come in ahead of the answer.
class ErrorTrap {
  public:
    explicit ErrorTrap(Display* display);
    bool failed();
    bool failed_after_reply();

  private:
    Display* display_;
};

}  // namespace vb::x11
