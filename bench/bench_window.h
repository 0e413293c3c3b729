#pragma once

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>

#include <vector>

#include "platform/x11/x_display.h"
#include "shell/button_places.h"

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
    static constexpr ButtonPlace kFond = main_button("Fond");
    static constexpr ButtonPlace kAcces = main_button("acces fichier");
    static constexpr ButtonPlace kVision = main_button("vision (2 tours)");

    Fl_Window window_;
    Fl_Button fond_{kFond.x, kFond.y, kFond.width, kFond.height, kFond.caption};
    Fl_Button acces_{kAcces.x, kAcces.y, kAcces.width, kAcces.height, kAcces.caption};
    Fl_Button vision_{kVision.x, kVision.y, kVision.width, kVision.height, kVision.caption};
    Fl_Box scroll_bar_{680, 0, 16, 480};
};

}  // namespace vb
