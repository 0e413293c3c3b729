#include "shell/command_line.h"

#include <FL/Fl.H>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <vector>

#include "scene/command_line_words.h"
#include "scene/program_version.h"

namespace vb {

namespace {

constexpr std::string_view kProgram = "varbodine1";

// FLTK's X options that take a value, with the fewest letters that name each: FLTK takes any
// longer start of a name, in either case (-g, -geom and -GEOMETRY are all -geometry).
struct ValueOption {
    std::string_view name;
    std::size_t shortest;
};
constexpr ValueOption kXValueOptions[] = {
    {"geometry", 1}, {"display", 2},      {"title", 2},  {"name", 2},
    {"bg2", 3},      {"background2", 11}, {"bg", 2},     {"background", 10},
    {"fg", 2},       {"foreground", 10},  {"scheme", 1},
};

// Whether `typed` (the word without its dash) names `option` the way FLTK reads it.
bool names(std::string_view typed, const ValueOption& option) {
    if (typed.size() < option.shortest || typed.size() > option.name.size()) return false;
    for (std::size_t k = 0; k < typed.size(); ++k)
        if (std::tolower(static_cast<unsigned char>(typed[k])) != option.name[k]) return false;
    return true;
}

bool takes_value(std::string_view word) {
    if (word.size() < 2 || word[0] != '-') return false;
    word.remove_prefix(1);
    return std::any_of(std::begin(kXValueOptions), std::end(kXValueOptions),
                       [word](const ValueOption& option) { return names(word, option); });
}

// Fl::args calls a plain function for every word before trying FLTK's own options, so what it
// finds waits here.
CommandLine::Action g_own_action = CommandLine::Action::kRun;
bool g_from_desktop = false;
std::vector<std::string> g_folders;

int read_own_option(int argc, char** argv, int& i) {
    const std::string_view word = argv[i];
    if (word == "-h" || word == "--help") {
        g_own_action = CommandLine::Action::kHelp;
    } else if (word == "--version") {
        g_own_action = CommandLine::Action::kVersion;
    } else if (word == "--from-desktop") {
        g_from_desktop = true;
        ++i;
        return 1;
    } else if (word == "--") {
        // The end of the options: the words after it are folders, whatever they look like.
        const int rest = argc - i;
        g_folders.insert(g_folders.end(), argv + i + 1, argv + argc);
        i = argc;
        return rest;
    } else if (word.size() < 2 || word[0] != '-') {
        g_folders.emplace_back(word);
        ++i;
        return 1;
    } else {
        return 0;
    }
    const int rest = argc - i;
    i = argc;
    return rest;
}

std::string quoted(std::string_view word) {
    std::string text(1, '\'');
    text += word;
    text += '\'';
    return text;
}

// The line for the word Fl::args stopped at, an option.
std::string mistake_at(int argc, char** argv, int i) {
    const std::string_view word = argv[i];
    const std::string start = std::string(kProgram) + ": ";
    if (takes_value(word) && i + 1 < argc)
        return start + "invalid value " + quoted(argv[i + 1]) + " for option " + quoted(word);
    if (takes_value(word)) return start + "option " + quoted(word) + " needs a value";
    return start + "unknown option " + quoted(word);
}

}  // namespace

CommandLine read_command_line(int argc, char** argv) {
    CommandLine result;
    if (argc < 2) return result;
    g_own_action = CommandLine::Action::kRun;
    g_from_desktop = false;
    g_folders.clear();
    int i = 1;
    // Fl::args returns either 0 or the index where it stopped, depending on what it met earlier
    // in the process; where it stopped is what tells.
    Fl::args(argc, argv, i, read_own_option);
    result.action = g_own_action;
    if (result.action != CommandLine::Action::kRun) return result;
    if (i < argc) {
        result.action = CommandLine::Action::kMistake;
        result.mistake = mistake_at(argc, argv, i);
    } else if (const std::string problem = one_folder_problem(g_folders, false); !problem.empty()) {
        result.action = CommandLine::Action::kMistake;
        result.mistake = std::string(kProgram) + ": " + problem;
    } else {
        result.from_desktop = g_from_desktop;
        if (!g_folders.empty()) result.folder = g_folders.front();
    }
    return result;
}

std::string usage_text(const std::string& current_folder) {
    return R"(Usage: varbodine1 [OPTION]... [FOLDER]
Turns still pictures into a short film: figures cut out of bitmap pictures
through two masks sway on a panel while a camera circles it twice, and each of
the 101 frames is written as a bitmap file.

It works in FOLDER, or in the folder of a file given instead; without one, in
the folder it is started in, now:
  )" + current_folder +
           R"(
From there it reads the pictures tresbellenueblonde.bmp, dos.bmp, moi_nu.bmp
and ecranpartielplein.bmp and the masks corvinel.txt and corvinels.txt; there
it writes the frames film0.bmp ... imagesfilm100.bmp and, from the mask tools,
corvinel.txt and bouge.bmp. Ctrl+O in the window opens another folder.

Options:
  -h, --help        print this help and exit
      --version     print the version and exit
      --from-desktop  started from the desktop's menu: in a folder without the
                    scene's pictures, a start window offers to open one
  -display NAME     the X display to open, in place of DISPLAY
  -iconic           start with the window minimised
  -scheme NAME      FLTK's look of the widgets: none, plastic, gtk+ or gleam
  -kbd, -nokbd      show or hide the keyboard focus
FLTK's other X options (-geometry, -title, -name, -bg, -fg, -bg2, -dnd, -nodnd,
-tooltips, -notooltips) are accepted; the window keeps its own place, size,
title and colours.

The buttons and the shortcuts of the mask tools are described in the README
and in 'man varbodine1'.
)";
}

std::string version_line() { return std::string(kProgram) + " " + kProgramVersion + "\n"; }

std::string no_display_message(std::string_view display) {
    const std::string start = std::string(kProgram) + ": ";
    if (display.empty())
        return start +
               "no X display: DISPLAY is not set; start it in a desktop session, or name a "
               "display with -display (for example -display :0)\n";
    return start + "cannot open the X display " + quoted(display) +
           " (no X server answers there, or it refused the connection); start it in a desktop "
           "session, or name a running display with -display\n";
}

}  // namespace vb
