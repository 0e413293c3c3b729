#pragma once

#include <string>

namespace vb {

// The words a key is named in: the docs' English, or the French of the windows' tooltips.
enum class KeyWords { kEnglish, kFrench };

// "Ctrl+Shift+Z", "Ctrl+Maj+Z", "Alt+1", "B", "−": `key` is an FLTK key code (a letter's code is
// its lower-case character) and `modifiers` FLTK's FL_CTRL, FL_SHIFT and FL_ALT bits.
std::string key_name(int key, int modifiers, KeyWords words);

}  // namespace vb
