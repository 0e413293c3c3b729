#include "shell/new_scene_dialog/background_work.h"

#include <FL/Fl.H>
#include <sys/resource.h>
#include <unistd.h>

namespace vb {

void allow_waking() {
    // FLTK's threads support: once locked here, the event loop releases the lock while it waits,
    // and Fl::awake() from another thread ends the wait.
    static const bool locked = (Fl::lock(), true);
    (void)locked;
}

void wake_window_thread() { Fl::awake(); }

void yield_to_window_thread() {
    // Linux gives each thread a nice value of its own, which the threads it starts inherit. A
    // refusal leaves it as it was, which is only slower to draw.
    constexpr int kBackgroundNice = 10;
    (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kBackgroundNice);
}

}  // namespace vb
