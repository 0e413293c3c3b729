#pragma once

#include <string_view>

namespace vb {

// Where a button of the main window stands: client coordinates with the window at its stored
// scroll position.
struct ButtonPlace {
    const char* caption;
    int x;
    int y;
    int width;
    int height;
};

// The rows come from src/shell/main_buttons.txt, which the scripts and the tests read as well.
inline constexpr ButtonPlace kMainButtons[] = {
#include "shell/main_buttons.inc"
};

// The place of the button of that caption; a caption the file lacks does not compile.
consteval ButtonPlace main_button(std::string_view caption) {
    for (const ButtonPlace& button : kMainButtons)
        if (std::string_view(button.caption) == caption) return button;
    throw "no such button in main_buttons.txt";
}

}  // namespace vb
