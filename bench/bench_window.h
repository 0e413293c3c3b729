#pragma once

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>

#include <vector>

#include "platform/x11/x_display.h"

namespace vb {

// A window of the main window's size and place on a bare X server, with its three buttons and a
// stand-in for the scroll bar as the controls that drawing leaves alone; shown and drawn before
// any timing starts. X errors end the operation that caused them, not the benchmark.
class BenchWindow {
  public:
    explicit BenchWindow(const char* title) : window_(202, 116, 696, 480, title) {
        x11::prepare_display();
        window_.end();
        window_.show();
        while (!window_.visible()) Fl::wait(0.05);
        for (int i = 0; i < 10; ++i) Fl::wait(0.02);
    }
    ~BenchWindow() { window_.hide(); }
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;

    Fl_Window& window() { return window_; }
    std::vector<const Fl_Widget*> controls() const {
        return {&fond_, &acces_, &vision_, &scroll_bar_};
    }

  private:
    Fl_Window window_;
    Fl_Button fond_{8, 428, 97, 25, "Fond"};
    Fl_Button acces_{112, 428, 97, 25, "acces fichier"};
    Fl_Button vision_{216, 428, 97, 25, "vision (2 tours)"};
    Fl_Box scroll_bar_{680, 0, 16, 480};
};

}  // namespace vb
