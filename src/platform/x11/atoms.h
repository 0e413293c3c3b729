#pragma once

#include <X11/Xlib.h>

namespace vb::x11 {

// The atom of `name` on FLTK's display connection. An atom stays the same for the life of the
// connection, and interning one is a round trip to the server: each name is asked for once.
Atom atom(const char* name);

}  // namespace vb::x11
