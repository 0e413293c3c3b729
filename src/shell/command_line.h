#pragma once

#include <string>
#include <string_view>

namespace vb {

// What the words after the program's name ask for.
struct CommandLine {
    enum class Action { kRun, kHelp, kVersion, kMistake };
    Action action = Action::kRun;
    // With kMistake: one line that names the word the program cannot take.
    std::string mistake;
    // The folder to work in (or a file in it), empty for the folder the program is started in.
    std::string folder;
    // --from-desktop: started by the desktop entry, which may then offer the start window.
    bool from_desktop = false;
};

// Reads the program's own options (-h, --help, --version, --from-desktop), one FOLDER, and FLTK's
// X options; after "--" every word is a FOLDER. FLTK applies its
// options as it reads them: -display names the X server the program opens, -iconic starts the
// window minimised, -scheme, -kbd, -dnd and -tooltips set FLTK's look and manners. The X options
// that would move, resize, rename or recolour the window (-geometry, -title, -name, -bg, -fg,
// -bg2) are read and checked but left unused: the window opens at its own place and size, with
// its own title, class and colours. -h, --help and --version end the reading: whatever follows
// them is not looked at.
CommandLine read_command_line(int argc, char** argv);

// Exit codes besides 0.
constexpr int kExitNoDisplay = 1;
// The FOLDER given does not exist or cannot be entered.
constexpr int kExitNoFolder = 1;
constexpr int kExitUsage = 2;

// The text of --help, also printed after a mistake; `current_folder` is where the program would
// work without a FOLDER.
std::string usage_text(const std::string& current_folder);
// "varbodine1 <version>", the line --version prints.
std::string version_line();
// The line printed when no X server answers: `display` is the display the program tried (the
// value of DISPLAY, which -display sets), empty when there was none to try.
std::string no_display_message(std::string_view display);

}  // namespace vb
