// Prints the program's tables of commands, for the end-to-end tests to ask instead of keeping a
// copy: a line per command, tab-separated,
//   main    name  menu line  shortcut
//   editor  name  button     shown keys  tooltip
// with the keys' English names, as the docs write them.

#include <FL/Enumerations.H>

#include <cstdio>
#include <string>

#include "shell/key_names.h"
#include "shell/main_commands.h"
#include "shell/mask_editor_window/editor_commands.h"

int main() {
    using namespace vb;
    for (const MainCommand& command : kMainCommands) {
        const std::string shortcut = key_name(command.shortcut & FL_KEY_MASK,
                                              command.shortcut & ~FL_KEY_MASK, KeyWords::kEnglish);
        std::printf("main\t%s\t%s\t%s\n", command.name, command.menu, shortcut.c_str());
    }
    for (const EditorCommand& command : editor_commands()) {
        std::printf("editor\t%s\t%s\t%s\t%s\n", command.name,
                    command.button.label ? command.button.label : "",
                    shown_keys(command, KeyWords::kEnglish).c_str(), command.tooltip.c_str());
    }
    return 0;
}
