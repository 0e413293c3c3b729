#pragma once

#include <span>
#include <string>
#include <vector>

#include "shell/key_names.h"

namespace vb {

class MaskEditorWindow;

namespace editor {
class MaskEditor;
}

// A key of the mask editor, found one of two ways. By code: an FLTK key code with Ctrl and Alt
// held exactly as given, and Shift as given; a key given without Shift also takes Shift when no
// row asks for it with Shift (Ctrl+Maj+S saves). By character: the character the key types, with
// neither Ctrl nor Alt, so that "+" and "]" are found whatever the keyboard's layout (Maj+B types
// "B" and chooses no tool).
struct EditorKey {
    enum class Found { kByCode, kByCharacter };
    Found found;
    int key;            // the FLTK key code, or the character typed
    int modifiers = 0;  // FL_CTRL, FL_ALT, FL_SHIFT
    // Named in the tooltips and the docs; the others are alternatives (the keypad's).
    bool shown = true;
};

constexpr EditorKey by_code(int key, int modifiers = 0) {
    return {EditorKey::Found::kByCode, key, modifiers};
}
constexpr EditorKey by_character(char typed) { return {EditorKey::Found::kByCharacter, typed}; }
constexpr EditorKey unshown(EditorKey key) {
    key.shown = false;
    return key;
}

// Where a command has its button on the editor's toolbar.
enum class ToolbarRow { kNone, kTop, kBottom };

struct EditorButton {
    ToolbarRow row = ToolbarRow::kNone;
    const char* label = nullptr;
    int width = 0;
    // A gap before it sets it apart from the buttons on its left.
    bool group_start = false;
    // A button that stays down while this returns true (a light button); none for a command.
    bool (*down)(const editor::MaskEditor&) = nullptr;
};

// A command of the mask editor: its keys, its button, its tooltip (without the keys, which the
// toolbar adds) and what it runs.
struct EditorCommand {
    // What the tests and the docs' check call it.
    const char* name;
    std::vector<EditorKey> keys = {};
    EditorButton button = {};
    std::string tooltip = {};
    void (*run)(MaskEditorWindow&);
};

// The editor's commands: the toolbar's buttons in order, the top row's then the bottom row's,
// then the commands only keys reach.
std::span<const EditorCommand> editor_commands();

// The command named `name`; it must be there.
const EditorCommand& editor_command(const char* name);

// The command a key press runs: FLTK's key code, the modifiers held (FL_CTRL, FL_ALT,
// FL_SHIFT) and the character typed (0 for none or more than one); nullptr for none.
const EditorCommand* find_editor_command(int key, int modifiers, char typed);

// The shown keys of `command`, ", " between them ("Ctrl+Maj+Z, Ctrl+Y").
std::string shown_keys(const EditorCommand& command, KeyWords words);

}  // namespace vb
