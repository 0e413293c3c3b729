#include "shell/command_guard.h"

#include <FL/fl_ask.H>

#include <exception>

#include "platform/app_error.h"

namespace vb {

bool CommandGuard::run(const std::function<void()>& command) {
    if (running_) return false;
    running_ = true;
    try {
        command();
    } catch (const std::exception& e) {
        // An AppError carries the exact text the user sees; anything else (out of memory, say)
        // is reported the same way rather than ending the program.
        report(e.what());
    }
    running_ = false;
    return true;
}

void CommandGuard::report(const char* message) const {
    fl_message_title(application_title_.c_str());
    fl_alert("%s", message_box_text(message).c_str());
}

}  // namespace vb
