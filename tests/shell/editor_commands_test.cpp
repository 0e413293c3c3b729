/*
 * Checks the mask editor's table of commands from three sides: its entries do not collide, a key
 * press finds the right entry, and an entry's keys are put into words for the window. The first
 * test walks editor_commands(), the second goes through find_editor_command() with a key, its
 * modifiers and the character typed, and the third looks an entry up by name and passes it to
 * shown_keys(). Commands are told apart by their name strings, so renaming one in the table means
 * changing it here too.
 */
#include "shell/mask_editor_window/editor_commands.h"

#include <FL/Enumerations.H>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace vb {
namespace {

TEST(EditorCommands, NamesAndKeysAreDistinctAndButtonsComplete) {
    std::set<std::string> names;
    // Keys matched by code are told apart by key and modifiers together, those matched by
    // character by the character alone. Alt+1 and a typed 1 therefore go into different sets and
    // do not clash.
    std::set<std::pair<int, int>> codes;
    std::set<int> characters;
    for (const EditorCommand& command : editor_commands()) {
        EXPECT_TRUE(names.insert(command.name).second) << command.name;
        EXPECT_NE(command.run, nullptr) << command.name;
        for (const EditorKey& key : command.keys) {
            // insert() gives false in .second when the entry is already there, so the command
            // reported is the later of the two that share a key.
            const bool distinct = key.found == EditorKey::Found::kByCode
                                      ? codes.insert({key.key, key.modifiers}).second
                                      : characters.insert(key.key).second;
            EXPECT_TRUE(distinct) << command.name;
        }
        const EditorButton& button = command.button;
        // A command without a toolbar button needs no label, width or tooltip; the checks below
        // are for buttons only.
        if (button.row == ToolbarRow::kNone) continue;
        EXPECT_NE(button.label, nullptr) << command.name;
        EXPECT_GT(button.width, 0) << command.name;
        EXPECT_FALSE(command.tooltip.empty()) << command.name;
    }
}

// A key press to the command it runs, as the window's key handling finds it.
TEST(EditorCommands, KeysFindTheirCommands) {
    struct Case {
        const char* what;
        int key;
        int modifiers;
        // The character the press produced, or 0 for none. It can decide whatever the key is: '5'
        // typing ']' finds larger_brush, and '&' with Shift typing '1' finds zoom_actual.
        char typed;
        const char* command;  // nullptr: none
    };
    const Case cases[] = {
        {"Ctrl+Z", 'z', FL_CTRL, 0, "undo"},
        {"Ctrl+Shift+Z", 'z', FL_CTRL | FL_SHIFT, 0, "redo"},
        {"Ctrl+Y", 'y', FL_CTRL, 0, "redo"},
        {"Ctrl+Shift+Y takes Shift", 'y', FL_CTRL | FL_SHIFT, 0, "redo"},
        {"Ctrl+Shift+S takes Shift", 's', FL_CTRL | FL_SHIFT, 0, "save"},
        {"Ctrl+Alt+S", 's', FL_CTRL | FL_ALT, 0, nullptr},
        {"Ctrl+B is not the brush", 'b', FL_CTRL, 0, nullptr},
        {"Alt+1", '1', FL_ALT, 0, "choose_primary"},
        {"Alt+2", '2', FL_ALT, 0, "choose_secondary"},
        {"Alt+B", 'b', FL_ALT, 0, "toggle_back"},
        {"Alt+C", 'c', FL_ALT, 0, "toggle_cutout"},
        {"Alt+Enter", FL_Enter, FL_ALT, '\r', "close_polygon_clearing"},
        {"Alt+keypad Enter", FL_KP_Enter, FL_ALT, '\r', "close_polygon_clearing"},
        {"Enter", FL_Enter, 0, '\r', "close_polygon"},
        {"Shift+Enter", FL_Enter, FL_SHIFT, '\r', "close_polygon"},
        {"keypad Enter", FL_KP_Enter, 0, '\r', "close_polygon"},
        {"Ctrl+Enter", FL_Enter, FL_CTRL, '\r', nullptr},
        {"Escape", FL_Escape, 0, 27, "drop_polygon"},
        {"Space", ' ', 0, ' ', "hold_space"},
        {"B", 'b', 0, 'b', "choose_brush"},
        {"Shift+B types B", 'b', FL_SHIFT, 'B', nullptr},
        {"E", 'e', 0, 'e', "choose_eraser"},
        {"F", 'f', 0, 'f', "choose_fill"},
        {"P", 'p', 0, 'p', "choose_polygon"},
        {"S", 's', 0, 's', "choose_auto"},
        {"Ctrl+S saves, typing Ctrl+S's character", 's', FL_CTRL, '\x13', "save"},
        {"Shift+S types S", 's', FL_SHIFT, 'S', nullptr},
        {"[", '[', 0, '[', "smaller_brush"},
        {"] typed on another key", '5', 0, ']', "larger_brush"},
        {"+ typed with Shift", '=', FL_SHIFT, '+', "zoom_in"},
        {"=", '=', 0, '=', "zoom_in"},
        {"keypad +", FL_KP + '+', 0, 0, "zoom_in"},
        {"-", '-', 0, '-', "zoom_out"},
        {"keypad -", FL_KP + '-', 0, 0, "zoom_out"},
        {"1", '1', 0, '1', "zoom_actual"},
        {"0", '0', 0, '0', "zoom_to_fit"},
        {"Shift+1 typing 1 (French keyboard)", '&', FL_SHIFT, '1', "zoom_actual"},
        {"Alt+Z", 'z', FL_ALT, 0, nullptr},
        {"Q", 'q', 0, 'q', nullptr},
    };
    for (const Case& c : cases) {
        const EditorCommand* found = find_editor_command(c.key, c.modifiers, c.typed);
        if (c.command == nullptr) {
            // The message is built only when the check fails, which is when found is not null, so
            // reading its name here is sound.
            EXPECT_EQ(found, nullptr) << c.what << " runs " << found->name;
        } else {
            // ASSERT rather than EXPECT: the next line reads through found, so a null must end the
            // test first.
            ASSERT_NE(found, nullptr) << c.what;
            EXPECT_STREQ(found->name, c.command) << c.what;
        }
    }
}

// The toolbar's tips end in the keys, in the window's French words; the alternatives stay out.
TEST(EditorCommands, ShownKeysAreTheToolbarsWords) {
    struct Case {
        const char* command;
        const char* keys;
    };
    // Two shortcuts are joined by a comma in table order, and a command without keys gives an
    // empty text. zoom_in shows only "+", though "=" and the keypad's plus run it as well.
    const Case cases[] = {
        {"redo", "Ctrl+Maj+Z, Ctrl+Y"}, {"zoom_in", "+"},        {"zoom_out", "−"},
        {"choose_primary", "Alt+1"},    {"choose_polygon", "P"}, {"mark_all", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown_keys(editor_command(c.command), KeyWords::kFrench), c.keys) << c.command;
}

}  // namespace
}  // namespace vb
