#pragma once

#include <functional>
#include <string>

namespace vb {

// The one guard around the program's commands, whichever window starts them: a command runs only
// when no other is running, and its failure ends it and shows the program's message box. While
// a message box is up the event loop runs, so a click in another window could otherwise start a
// second command in the middle of the first.
class CommandGuard {
  public:
    // `application_title` is the caption of the message boxes.
    explicit CommandGuard(std::string application_title)
        : application_title_(std::move(application_title)) {}

    // Runs `command` unless another one is running; answers whether it ran (a failure included).
    bool run(const std::function<void()>& command);
    bool running() const { return running_; }

  private:
    // The message box: the failure's text with its final ".", the application title, the error
    // sign and one OK button.
    void report(const char* message) const;

    std::string application_title_;
    bool running_ = false;
};

}  // namespace vb
