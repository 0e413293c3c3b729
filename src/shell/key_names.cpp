/*
 * Builds the readable name of a key combination: modifier prefixes in a fixed order, then a word
 * from kNamedKeys if the key has one, otherwise its character in upper case.
 */
#include "shell/key_names.h"

#include <FL/Enumerations.H>

#include <cctype>

namespace vb {

namespace {

struct NamedKey {
    int key;
    const char* english;
    const char* french;
};

constexpr NamedKey kNamedKeys[] = {
    {FL_Enter, "Enter", "Entrée"},
    {FL_KP_Enter, "Enter", "Entrée"},
    {FL_Escape, "Escape", "Échap"},
    {' ', "Space", "Espace"},
    {FL_Left, "Left", "Gauche"},
    {FL_Right, "Right", "Droite"},
    {FL_Up, "Up", "Haut"},
    {FL_Down, "Down", "Bas"},
    {FL_Home, "Home", "Début"},
    {FL_End, "End", "Fin"},
    // The minus sign, as the docs and the toolbar's button print it.
    {'-', "−", "−"},
};

}  // namespace

std::string key_name(int key, int modifiers, KeyWords words) {
    const bool english = words == KeyWords::kEnglish;
    std::string name;
    if (modifiers & FL_CTRL) name += "Ctrl+";
    if (modifiers & FL_SHIFT) name += english ? "Shift+" : "Maj+";
    if (modifiers & FL_ALT) name += "Alt+";
    for (const NamedKey& named : kNamedKeys)
        if (named.key == key) return name + (english ? named.english : named.french);
    // Keypad codes are FL_KP plus a character, so FL_KP + '5' gives "Keypad 5". FL_KP_Enter lies
    // in this range too, but the table above has already returned its name.
    if (key > FL_KP && key <= FL_KP_Last) {
        name += english ? "Keypad " : "Pavé ";
        key -= FL_KP;
    }
    name += static_cast<char>(std::toupper(key));
    return name;
}

}  // namespace vb
