#pragma once

#include <array>

#include "shell/main_window.h"

namespace vb {

// An operation of the main form that no control is wired to, as the popup menu and the keyboard
// reach it: the handler it runs, the menu label and the shortcut (an FLTK key code with its
// modifier bits).
struct MenuOperation {
    TForm1::Handler handler;
    const char* label;
    int shortcut;
    bool divider_after;
};

// The 19 operations in menu order, then the mask editor.
extern const std::array<MenuOperation, 20> kMenuOperations;

}  // namespace vb
