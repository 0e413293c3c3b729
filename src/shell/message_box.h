#pragma once

#include <string>

class Fl_Window;

namespace vb {

// The program's error message box: `text` beside a red "!" sign, one "OK" button, `title` as its
// caption. It opens centred on `owner` (on its frame, when a window manager draws one) and inside
// the screen, not under the pointer, and it is modal: the call returns once the box is closed, by
// its button, Return, Escape or its close box. Only clicks and keys addressed to the box itself
// count, so none made before it appeared, nor any meant for the windows behind it, closes it.
void show_error_box(const std::string& title, const std::string& text, Fl_Window& owner);

}  // namespace vb
