#include "shell/new_scene_dialog/background_work.h"

#include <FL/Fl.H>

namespace vb {

void allow_waking() {
    // FLTK's threads support: once locked here, the event loop releases the lock while it waits,
    // and Fl::awake() from another thread ends the wait.
    static const bool locked = (Fl::lock(), true);
    (void)locked;
}

void wake_window_thread() { Fl::awake(); }

}  // namespace vb
