#pragma once

#include <FL/Fl_Window.H>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/command_guard.h"
#include "shell/main_commands.h"
#include "shell/scene_folders/recent_folders.h"

namespace vb {

namespace x11 {
class WindowCanvas;
class XScreen;
}  // namespace x11

class CommandButton;
class FormMenu;
class FormScroll;
class MaskEditorWindow;
class StartWindow;
class VideoExportDialog;

// The main form: three buttons at the bottom of a scrolled client area, the 22 operations, the
// mask editor's window, and the program's one command guard around every operation and the
// editor's, which keeps commands from overlapping, drops the input made while one runs and turns
// its failure into a message box.
class TForm1 : public Fl_Window {
  public:
    // `application_title` is the caption of the error message boxes.
    explicit TForm1(std::string application_title);
    ~TForm1() override;

    // Shows the window with its stored position and outer size, focus on "vision (2 tours)".
    void show_stored_layout();

    CommandButton* Button1;   // "vision (2 tours)"
    CommandButton* Button2;   // "Fond"
    CommandButton* Button19;  // "acces fichier"

    // The operations; each takes the widget that invoked it, which none of them uses. Those
    // without a control are reached through the rows of kMainCommands (shell/main_commands.h).
    void Button1Click(Fl_Widget* sender);
    void Button2Click(Fl_Widget* sender);
    void Button3Click(Fl_Widget* sender);
    void Button4Click(Fl_Widget* sender);
    void Button5Click(Fl_Widget* sender);
    void Button6Click(Fl_Widget* sender);
    void Button7Click(Fl_Widget* sender);
    void Button8Click(Fl_Widget* sender);
    void Button9Click(Fl_Widget* sender);
    void Button10Click(Fl_Widget* sender);
    void Button11Click(Fl_Widget* sender);
    void Button12Click(Fl_Widget* sender);
    void Button13Click(Fl_Widget* sender);
    void Button14Click(Fl_Widget* sender);
    void Button15Click(Fl_Widget* sender);
    void Button16Click(Fl_Widget* sender);
    void Button17Click(Fl_Widget* sender);
    void Button18Click(Fl_Widget* sender);
    void Button19Click(Fl_Widget* sender);
    void Button20Click(Fl_Widget* sender);
    void Button21Click(Fl_Widget* sender);
    void Button22Click(Fl_Widget* sender);
    // The mask editor's window: opened, or raised when it is open.
    void open_mask_editor(Fl_Widget* sender);
    // "Nouvelle scène depuis des photos…": the dialog makes the scene in a folder through the
    // scene maker; then the program works there, its masks loaded, the editor open on the first
    // figure.
    void new_scene_from_photos(Fl_Widget* sender);

    // Makes `folder` (or the folder of a file given instead) the one the program works in, as if
    // started there: unsaved changes in the mask editor are settled first as closing does (the
    // user may go back), the editor closes, the grids, the sway and the mask cursor are as at
    // start (the masks are not loaded), the window is cleared, the start window closes and the
    // folder becomes the first of the recent ones. A folder that cannot be entered shows the
    // program's message box.
    // Returns whether the program now works there. Inside a command or outside one.
    bool open_scene_folder(const std::string& folder);
    // "Ouvrir un dossier de scène…": a folder chooser, then open_scene_folder.
    void choose_scene_folder(Fl_Widget* sender);
    // "Dossiers récents": the recent folders as a menu under the pointer (in the popup menu,
    // its submenu).
    void show_recent_folders(Fl_Widget* sender);
    // Started from the desktop in a folder without a scene: the start window over this one,
    // which is shown.
    void show_start_window();
    // The export dialog, for the clean film or for the film captured into the folder: opened, or
    // raised when it is open.
    void export_video(Fl_Widget* sender);
    void export_captured_film(Fl_Widget* sender);

  private:
    void build_menu();
    // Under a window manager: the frame's outer rectangle to the stored one.
    void place_frame();
    // Puts `other`, not shown yet, beside this window where the screen has room for it, shrunk
    // if need be but no smaller than the least size given, so that it stays out of the film's
    // frames, which are read from the screen. Without such room it stays where it was put.
    void place_beside_this(Fl_Window& other, int least_width, int least_height);
    void run(FormHandler handler, Fl_Widget* sender);
    // Runs `command` through the guard with the editor kept up to date, as every command; a
    // failure shows its message box over `owner` (this window when null).
    void run(const std::function<void()>& command, Fl_Window* owner = nullptr);
    bool enter_scene_folder_in_command(const std::string& folder);
    // One of the recent folders, unless it is gone: then it leaves the list with a line saying
    // so. A copy, since the list changes.
    void open_recent_folder(std::string folder);
    // The recent list read anew (the gone folders leave it, with a line each), into the menu.
    void refresh_recent_folders();
    void show_recent_folders_in_menu();
    // The start window's: the demo scene written into a folder chosen, then opened.
    void write_demo_scene_into_folder();
    // The window the user is looking at for a dialog: the start window while it is up.
    Fl_Window& dialog_owner();
    // Asked by the window manager: unsaved changes in the mask editor are settled first.
    void close_window();
    void open_export_dialog(bool captured);

    CommandGuard guard_;
    FormScroll* scroll_;
    FormMenu* menu_;
    std::unique_ptr<x11::WindowCanvas> canvas_;
    std::unique_ptr<x11::XScreen> screen_;
    // Runs its commands through guard_, so it goes before the guard does.
    std::unique_ptr<MaskEditorWindow> mask_editor_;
    std::unique_ptr<StartWindow> start_window_;
    std::vector<std::string> recent_folders_;
    // The labels of the menu's lines of the recent folders, which the menu points to.
    std::array<std::string, kMostRecentFolders> recent_labels_;
    // The index in menu_ of the first of the recent folders' lines, past it their placeholder.
    int first_recent_line_ = -1;
    // Holds the guard while it makes a video, so it goes before the guard does too.
    std::unique_ptr<VideoExportDialog> export_dialog_;
};

}  // namespace vb
