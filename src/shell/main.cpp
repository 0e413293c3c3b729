#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>

#include "platform/app_error.h"
#include "platform/x11/x_display.h"
#include "shell/app_icon.h"
#include "shell/main_window.h"

int main(int, char** argv) {
    vb::x11::prepare_display();
    // The error box has one button, and it reads "OK".
    fl_close = "OK";
    // FLTK draws its alert sign in blue; an error reads red.
    fl_message_icon()->labelcolor(FL_RED);
    // The icon of the application, so of every window it opens.
    Fl_Window::default_icon(&vb::application_icon());
    vb::TForm1 Form1(vb::application_title(argv[0]));
    Form1.show_stored_layout();
    Fl::run();
    return 0;
}
