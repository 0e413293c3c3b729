#pragma once

#include <chrono>
#include <optional>

#include "platform/geometry.h"

class Fl_Window;

namespace vb::x11 {

// The widths of the frame a window manager puts around a window.
struct FrameExtents {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// Whether a window manager that follows the extended hints runs on the display.
bool window_manager_running();

// The extents the window manager has published for the shown `window` (_NET_FRAME_EXTENTS);
// none on a bare X server or before the manager has taken the window.
std::optional<FrameExtents> frame_extents(Fl_Window& window);

// The window's outer rectangle in root coordinates: its frame when a window manager decorates
// it, the window itself otherwise.
Rect outer_bounds(Fl_Window& window);

// Asks for the shown `window`'s client area to stand at `client` (root coordinates). Goes to the
// server even when FLTK believes the window is there already: a window manager may have ignored
// an earlier request. FLTK learns the outcome from the configure notification.
void request_client_rect(Fl_Window& window, const Rect& client);

// Raises the shown `window` above the program's other shown windows and waits, at most `wait`,
// until the server's stacking order shows it (a window manager restacks when it gets to the
// request), then repaints what came to light. Nothing happens when no other window of the
// program is shown. Other programs' windows are left where they are.
void raise_above_own_windows(Fl_Window& window, std::chrono::milliseconds wait);

// Repaints now, before a command draws, the parts of the shown `window` that the server has
// asked to be repainted (a popup menu that just closed over it, say). Other events stay queued
// for the event loop, so no input is lost or handled early.
void repaint_exposed_parts(Fl_Window& window);

// Makes the shown `window` answer _NET_WM_PING while the event loop is idle, as window managers
// expect to tell a busy program from a hung one. A command never returns to the event loop, so
// a ping is answered only once the commands before it have ended, and what is to be repainted is
// drawn before the answer.
void answer_pings(Fl_Window& window);

}  // namespace vb::x11
