#pragma once

#include <FL/Fl_Window.H>

#include <functional>
#include <string>
#include <vector>

class Fl_Box;

namespace vb {

// One of the start window's ways into a scene: a button and what it runs. A letter after "&" in
// the label is the button's key, alone or with Alt.
struct StartChoice {
    std::string label;
    std::function<void()> run;
};

// The small window a start from the desktop's menu opens in a folder without a scene: what the
// program does, in one sentence, and the ways into a scene: the choices given, then the recent
// folders, each a button. It closes on its close box, Escape or "Fermer"; the program closes it
// once it works in another folder.
class StartWindow : public Fl_Window {
  public:
    // `open_recent` opens one of `recent_folders`.
    StartWindow(const std::vector<StartChoice>& choices,
                const std::vector<std::string>& recent_folders,
                std::function<void(const std::string&)> open_recent);

    static constexpr const char* kTitle = "Bienvenue";

    // A line under the choices, such as what became of a recent folder.
    void note(const std::string& text);

  private:
    std::vector<StartChoice> choices_;
    std::vector<std::string> recent_folders_;
    std::function<void(const std::string&)> open_recent_;
    Fl_Box* note_ = nullptr;
};

}  // namespace vb
