#pragma once

#include <FL/Fl_Window.H>

#include <memory>
#include <string>

#include "shell/command_guard.h"
#include "shell/main_commands.h"

class Fl_Menu_Button;

namespace vb {

namespace x11 {
class WindowCanvas;
class XScreen;
}  // namespace x11

class CommandButton;
class FormScroll;
class MaskEditorWindow;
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
    // Asked by the window manager: unsaved changes in the mask editor are settled first.
    void close_window();
    void open_export_dialog(bool captured);

    CommandGuard guard_;
    FormScroll* scroll_;
    Fl_Menu_Button* menu_;
    std::unique_ptr<x11::WindowCanvas> canvas_;
    std::unique_ptr<x11::XScreen> screen_;
    // Runs its commands through guard_, so it goes before the guard does.
    std::unique_ptr<MaskEditorWindow> mask_editor_;
    // Holds the guard while it makes a video, so it goes before the guard does too.
    std::unique_ptr<VideoExportDialog> export_dialog_;
};

}  // namespace vb
