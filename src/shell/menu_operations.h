#pragma once

#include <array>

namespace vb {

// An operation of the main form that no control is wired to, as the popup menu and the keyboard
// reach it: the number n of its handler ButtonnClick, the menu label and the shortcut (an FLTK key
// code with its modifier bits).
struct MenuOperation {
    int number;
    const char* label;
    int shortcut;
    bool divider_after;
};

// The 19 operations in menu order.
extern const std::array<MenuOperation, 19> kMenuOperations;

}  // namespace vb
