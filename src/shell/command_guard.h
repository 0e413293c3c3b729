#pragma once

#include <functional>
#include <string>

class Fl_Window;

namespace vb {

// What becomes of the clicks, keys and pointer motion that came while a command ran.
enum class QueuedInput {
    // Dropped, all of it: nothing the user did while the program could not answer is replayed.
    kDropped,
    // Kept: the command is one step of a gesture still being made (a brush stroke), whose
    // motion and release come next and are that gesture itself.
    kKept,
};

// The one guard around the program's commands, whichever window starts them (the main form and
// the mask editor share it):
// - a command runs only when no other is running (while a message box is up the event loop runs,
//   so a click could otherwise start a second command in the middle of the first);
// - the input made while it ran is dropped when it ends (see QueuedInput);
// - its failure ends it and shows the program's message box, centred on the window the command
//   came from, which is where the user is looking;
// - a close request made meanwhile, for either window, is honoured once the command and its
//   message box are over;
// - while work goes on beside the event loop (a video being made on a thread of its own), the
//   guard is held: the windows answer, but no command runs until it is released, and the holder
//   is told of each command refused so that it can say why.
class CommandGuard {
  public:
    // `application_title` is the caption of the message boxes.
    explicit CommandGuard(std::string application_title)
        : application_title_(std::move(application_title)) {}

    // Runs `command`, one of `window`'s, unless another one is running or the guard is held;
    // returns whether it ran (a failure included).
    bool run(Fl_Window& window, const std::function<void()>& command,
             QueuedInput queued = QueuedInput::kDropped);
    bool running() const { return running_; }
    // The caption of the message boxes, for a command that shows its own.
    const std::string& application_title() const { return application_title_; }

    // Holds the guard until release(): each command asked for meanwhile is refused, and
    // `refused` called instead.
    void hold(std::function<void()> refused);
    void release();
    bool held() const { return static_cast<bool>(refused_); }

  private:
    std::string application_title_;
    bool running_ = false;
    std::function<void()> refused_;  // set while held
};

}  // namespace vb
