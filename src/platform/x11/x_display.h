#pragma once

// Free of Xlib's headers on purpose: X.h defines Button1, Button2 ... as macros, which would
// clash with the form's button names wherever the shell includes this.

namespace vb::x11 {

// Opens the display connection FLTK uses, to the X server DISPLAY names, and makes X errors and
// FLTK's warnings silent: an X error then ends only the operation that caused it, as an AppError.
// Call before any window. Returns false when no X server answers there, before FLTK would end
// the program with a message of its own.
bool prepare_display();

}  // namespace vb::x11
