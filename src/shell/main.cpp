#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <cstdio>
#include <cstdlib>

#include "platform/app_error.h"
#include "platform/heap_policy.h"
#include "platform/x11/x_display.h"
#include "shell/app_icon.h"
#include "shell/command_line.h"
#include "shell/main_window.h"

int main(int argc, char** argv) {
    const vb::CommandLine command_line = vb::read_command_line(argc, argv);
    switch (command_line.action) {
        case vb::CommandLine::Action::kHelp:
            std::fputs(vb::usage_text().c_str(), stdout);
            return 0;
        case vb::CommandLine::Action::kVersion:
            std::fputs(vb::version_line().c_str(), stdout);
            return 0;
        case vb::CommandLine::Action::kMistake:
            std::fprintf(stderr, "%s\n%s", command_line.mistake.c_str(), vb::usage_text().c_str());
            return vb::kExitUsage;
        case vb::CommandLine::Action::kRun:
            break;
    }
    // Before any thread starts and any command takes its buffers.
    vb::keep_freed_buffers_in_heap();
    if (!vb::x11::prepare_display()) {
        const char* display = std::getenv("DISPLAY");
        std::fputs(vb::no_display_message(display ? display : "").c_str(), stderr);
        return vb::kExitNoDisplay;
    }
    // The icon of the application, so of every window it opens.
    Fl_Window::default_icon(&vb::application_icon());
    // The window's class, which desktops match to the installed desktop entry.
    Fl_Window::default_xclass("varbodine1");
    vb::TForm1 Form1(vb::application_title(argv[0]));
    Form1.show_stored_layout();
    Fl::run();
    return 0;
}
