#pragma once

#include <span>

class Fl_Widget;

namespace vb {

class TForm1;

// One of the main form's operations, as its controls, the popup menu and the keyboard run it;
// each takes the widget that invoked it, which none of them uses.
using FormHandler = void (TForm1::*)(Fl_Widget*);

// A command of the main window that the popup menu and the keyboard reach.
struct MainCommand {
    // What the tests and the docs' check call it.
    const char* name;
    // Its line of the popup menu.
    const char* menu;
    // An FLTK key code with its modifier bits.
    int shortcut;
    bool divider_after;
    FormHandler handler;
    // In the popup menu the line is a submenu of the recent folders, each opening its folder;
    // the handler (its shortcut) shows the same list under the pointer.
    bool lists_recent_folders = false;
};

// The popup menu's lines, in order: the mask tools, the mask editor, the scene folders, then the
// new scene.
extern const std::span<const MainCommand> kMainCommands;

}  // namespace vb
