/*
 * Checks the main window's table of menu commands for entries that clash, and key_name() for the
 * words it makes of a key and its modifiers. The table test puts names, labels and shortcuts into
 * sets and takes a failed insertion as a duplicate.
 */
#include "shell/main_commands.h"

#include <FL/Enumerations.H>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "shell/key_names.h"

namespace vb {
namespace {

// Every line of the menu its own command, its own shortcut and plain text.
TEST(MainCommands, NamesShortcutsHandlersAndLabelsAreDistinct) {
    std::set<std::string> names;
    std::set<std::string> labels;
    std::set<int> shortcuts;
    for (const MainCommand& command : kMainCommands) {
        EXPECT_TRUE(names.insert(command.name).second) << command.name;
        EXPECT_TRUE(shortcuts.insert(command.shortcut).second) << command.name;
        int runs = 0;
        // Handlers are compared pair by pair, and a command also meets itself, so 1 means that no
        // other command shares its handler.
        for (const MainCommand& other : kMainCommands) runs += other.handler == command.handler;
        EXPECT_EQ(runs, 1) << command.name;
        const std::string label = command.menu;
        EXPECT_TRUE(labels.insert(label).second) << label;
        // "&" would underline an accelerator and "@" start a symbol; a label stays plain text.
        EXPECT_EQ(label.find_first_of("&@"), std::string::npos) << label;
        EXPECT_FALSE(label.empty());
        // FLTK reads an upper-case letter as requiring Shift.
        const int key = command.shortcut & FL_KEY_MASK;
        EXPECT_FALSE(key >= 'A' && key <= 'Z') << command.name;
        // Each menu shortcut must hold Ctrl, whatever other modifiers it has.
        EXPECT_NE(command.shortcut & FL_CTRL, 0) << command.name;
    }
}

TEST(KeyNames, NameKeysInTheDocsAndTheWindowsWords) {
    struct Case {
        int key;
        int modifiers;
        const char* english;
        const char* french;
    };
    // A letter's key is given in lower case but named in upper case, without implying Shift: 'n'
    // with Ctrl is "Ctrl+N". The '-' key is named with the longer minus sign, not the hyphen, so a
    // text compared with it needs that same character.
    const Case cases[] = {
        {'n', FL_CTRL, "Ctrl+N", "Ctrl+N"},
        {'z', FL_CTRL | FL_SHIFT, "Ctrl+Shift+Z", "Ctrl+Maj+Z"},
        {FL_Right, FL_CTRL | FL_SHIFT, "Ctrl+Shift+Right", "Ctrl+Maj+Droite"},
        {FL_Home, FL_CTRL, "Ctrl+Home", "Ctrl+Début"},
        {'1', FL_ALT, "Alt+1", "Alt+1"},
        {FL_Enter, FL_ALT, "Alt+Enter", "Alt+Entrée"},
        {FL_Escape, 0, "Escape", "Échap"},
        {'-', 0, "−", "−"},
        {'[', 0, "[", "["},
        {FL_KP + '+', 0, "Keypad +", "Pavé +"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(key_name(c.key, c.modifiers, KeyWords::kEnglish), c.english) << c.english;
        EXPECT_EQ(key_name(c.key, c.modifiers, KeyWords::kFrench), c.french) << c.english;
    }
}

}  // namespace
}  // namespace vb
