#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "platform/app_error.h"
#include "platform/heap_policy.h"
#include "platform/x11/x_display.h"
#include "shell/app_icon.h"
#include "shell/command_line.h"
#include "shell/main_window.h"
#include "shell/scene_folders/folder_chooser.h"
#include "shell/scene_folders/recent_folders.h"
#include "shell/scene_folders/scene_folder.h"

int main(int argc, char** argv) {
    const vb::CommandLine command_line = vb::read_command_line(argc, argv);
    switch (command_line.action) {
        case vb::CommandLine::Action::kHelp:
            std::fputs(vb::usage_text(vb::current_folder()).c_str(), stdout);
            return 0;
        case vb::CommandLine::Action::kVersion:
            std::fputs(vb::version_line().c_str(), stdout);
            return 0;
        case vb::CommandLine::Action::kMistake:
            std::fprintf(stderr, "%s\n%s", command_line.mistake.c_str(),
                         vb::usage_text(vb::current_folder()).c_str());
            return vb::kExitUsage;
        case vb::CommandLine::Action::kRun:
            break;
    }
    std::string folder_given;
    if (!command_line.folder.empty()) {
        try {
            folder_given = vb::enter_scene_folder(command_line.folder);
        } catch (const vb::FolderNotEntered& failure) {
            std::fprintf(stderr, "%s\n", vb::folder_not_entered_line(failure).c_str());
            return vb::kExitNoFolder;
        }
    }
    // Before any thread starts and any command takes its buffers.
    vb::keep_freed_buffers_in_heap();
    if (!vb::x11::prepare_display()) {
        const char* display = std::getenv("DISPLAY");
        std::fputs(vb::no_display_message(display ? display : "").c_str(), stderr);
        return vb::kExitNoDisplay;
    }
    // Opened: it joins the recent folders.
    if (!folder_given.empty())
        vb::RecentFolders(vb::recent_folders_file(), std::cerr).add(folder_given);
    // The icon of the application, so of every window it opens.
    Fl_Window::default_icon(&vb::application_icon());
    // The window's class, which desktops match to the installed desktop entry.
    Fl_Window::default_xclass("varbodine1");
    vb::prepare_file_choosers();
    vb::TForm1 Form1(vb::application_title(argv[0]));
    Form1.show_stored_layout();
    // From the desktop's menu, usually in the home folder: ways into a scene.
    if (command_line.from_desktop && !vb::holds_scene_pictures(vb::current_folder()))
        Form1.show_start_window();
    Fl::run();
    return 0;
}
