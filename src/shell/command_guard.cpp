#include "shell/command_guard.h"

#include <exception>
#include <optional>

#include "platform/app_error.h"
#include "platform/x11/input_queue.h"
#include "shell/message_box.h"

namespace vb {

bool CommandGuard::run(Fl_Window& window, const std::function<void()>& command,
                       QueuedInput queued) {
    if (running_) return false;
    if (refused_) {
        // A copy: the holder may release the guard from it.
        const std::function<void()> refused = refused_;
        refused();
        return false;
    }
    running_ = true;
    {
        // FLTK would drop a close request that arrives while a message box is up; held, it
        // comes back to the event loop once the box is closed.
        const x11::HeldCloseRequests close_requests;
        std::optional<std::string> failure;
        try {
            command();
        } catch (...) {
            failure = failure_message(std::current_exception());
        }
        // Dropped before the box appears, so that no click or key queued meanwhile closes it: a
        // failure ends a gesture too.
        if (queued == QueuedInput::kDropped || failure) x11::drop_queued_input();
        if (failure) show_error_box(application_title_, message_box_text(*failure), window);
    }
    running_ = false;
    return true;
}

void CommandGuard::hold(std::function<void()> refused) {
    refused_ = refused ? std::move(refused) : [] {};
}

void CommandGuard::release() { refused_ = nullptr; }

}  // namespace vb
