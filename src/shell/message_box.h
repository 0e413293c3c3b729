#pragma once

#include <string>
#include <vector>

class Fl_Window;

namespace vb {

// The program's own modal boxes. Each opens centred on `owner` (on its frame, when a window
// manager draws one) and inside the screen, not under the pointer, and the call returns once the
// box is closed. Only clicks and keys addressed to the box itself count, so none made before it
// appeared, nor any meant for the windows behind it, closes it. `title` is the box's caption.

// The error message box: `text` beside a red "!" sign and one "OK" button, which its button,
// Return, Escape and its close box close.
void show_error_box(const std::string& title, const std::string& text, Fl_Window& owner);

// A question: `text` beside a "?" sign and a button for each of `answers`, laid out from the right
// in their order. The first answers Escape and the close box, the second (when there is one)
// Return, and a letter after "&" in a label answers for that button. Returns the index of the
// answer given.
int ask_question(const std::string& title, const std::string& text,
                 const std::vector<std::string>& answers, Fl_Window& owner);

// Centres `box`, not shown yet, on `owner` as the boxes above are, inside the screen's work area
// there: for the program's other small windows.
void centre_on(Fl_Window& box, Fl_Window& owner);

}  // namespace vb
