#pragma once

#include <functional>
#include <string>

class Fl_Window;

namespace vb {

// The one guard around the program's commands, whichever window starts them:
// - a command runs only when no other is running (while a message box is up the event loop runs,
//   so a click could otherwise start a second command in the middle of the first);
// - input made while it runs (clicks, keys, menu requests) is dropped, all of it, when it ends:
//   nothing the user did while the program could not answer is replayed afterwards;
// - its failure ends it and shows the program's message box, centred on the main window;
// - a close request made meanwhile is honoured once the command and its message box are over.
class CommandGuard {
  public:
    // `application_title` is the caption of the message boxes.
    CommandGuard(std::string application_title, Fl_Window& main_window)
        : application_title_(std::move(application_title)), main_window_(main_window) {}

    // Runs `command` unless another one is running; answers whether it ran (a failure included).
    bool run(const std::function<void()>& command);
    bool running() const { return running_; }

  private:
    std::string application_title_;
    Fl_Window& main_window_;
    bool running_ = false;
};

}  // namespace vb
