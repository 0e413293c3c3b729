#pragma once

// Free of Xlib's headers on purpose (see x_display.h): the shell includes this beside the form.

class Fl_Window;

namespace vb::x11 {

// Drops the pointer and keyboard input waiting for the program's windows: clicks, keys, pointer
// motion, wheel turns, those the server has already sent and those it still holds for the
// program. Everything else stays queued in its order: exposures, the window manager's close
// requests and pings, changes of focus and of the windows' places. Only the release that ends a
// press FLTK has already handled stays too.
void drop_queued_input();

// While one lives, the window manager's close requests (WM_DELETE_WINDOW) for the program's
// windows other than the modal one are held back instead of handled: FLTK ignores a close request
// for any other window while a modal window is up, and it would be lost. When the last one ends,
// the requests go back to the front of the queue, so the event loop handles them next.
// From now on, the window manager's close requests for the program's windows made while a popup
// menu is open are held back the same way until it has closed: FLTK ignores them meanwhile.
void hold_close_requests_during_menus();

class HeldCloseRequests {
  public:
    HeldCloseRequests();
    ~HeldCloseRequests();
    HeldCloseRequests(const HeldCloseRequests&) = delete;
    HeldCloseRequests& operator=(const HeldCloseRequests&) = delete;
};

// While one lives, the clicks and keys addressed to any of the program's windows other than the
// shown `window` are dropped: they were meant for windows that wait behind a modal one, or were
// made before it appeared, and FLTK would hand keys to whatever holds its focus.
// What `window` opens over itself is spared: its menus, and a modal window it shows in turn (a
// chooser), until that closes.
class InputOnlyFor {
  public:
    explicit InputOnlyFor(Fl_Window& window);
    ~InputOnlyFor();
    InputOnlyFor(const InputOnlyFor&) = delete;
    InputOnlyFor& operator=(const InputOnlyFor&) = delete;

  private:
    unsigned long previous_window_;
};

}  // namespace vb::x11
