#include "platform/x11/input_queue.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <vector>

#include "platform/x11/atoms.h"
#include "platform/x11/x_errors.h"

namespace vb::x11 {

namespace {

// Every kind of pointer and keyboard event, wheel turns (buttons 4 and 5) included.
constexpr long kInputMask =
    KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask;

bool is_close_request(const XEvent& event) {
    return event.type == ClientMessage && event.xclient.message_type == atom("WM_PROTOCOLS") &&
           Atom(event.xclient.data.l[0]) == atom("WM_DELETE_WINDOW");
}

int g_close_holders = 0;
std::vector<XEvent> g_held_close_requests;

// FLTK ignores a close request while a popup menu holds the pointer and keyboard, too.
bool close_requests_held() { return g_close_holders > 0 || Fl::grab() != nullptr; }

int hold_close_request(void* event, void*) {
    const XEvent& e = *static_cast<const XEvent*>(event);
    if (!close_requests_held() || !is_close_request(e)) return 0;
    // The modal window's own close box still closes it.
    const Fl_Window* target = fl_find(e.xclient.window);
    if (target == nullptr || target == Fl::modal()) return 0;
    g_held_close_requests.push_back(e);
    return 1;
}

// Puts the held requests back to the front of the queue, last first, so that they keep their
// order, once nothing holds them any more.
void put_back_close_requests() {
    if (close_requests_held() || g_held_close_requests.empty()) return;
    Display* display = open_display_quietly();
    for (auto it = g_held_close_requests.rbegin(); it != g_held_close_requests.rend(); ++it)
        XPutBackEvent(display, &*it);
    g_held_close_requests.clear();
}

// A menu ends its hold by closing, which no destructor sees: the event loop looks before it
// waits for the next event.
void put_back_after_menus(void*) { put_back_close_requests(); }

void install_close_holding() {
    static const bool installed = (Fl::add_system_handler(hold_close_request, nullptr),
                                   Fl::add_check(put_back_after_menus), true);
    (void)installed;
}

Window g_only_input_window = 0;

int drop_input_for_others(void* event, void*) {
    const XEvent& e = *static_cast<const XEvent*>(event);
    if (g_only_input_window == 0) return 0;
    switch (e.type) {
        case KeyPress:
        case KeyRelease:
        case ButtonPress:
        case ButtonRelease:
            // What the window opens over itself keeps its input: a menu of its own, which holds
            // FLTK's grab while it is open, or a modal window (a file or colour chooser).
            if (e.xany.window == g_only_input_window || Fl::grab() != nullptr) return 0;
            return fl_find(e.xany.window) == nullptr || fl_find(e.xany.window) != Fl::modal();
        default:
            return 0;
    }
}

}  // namespace

void drop_queued_input() {
    Display* display = open_display_quietly();
    // The sync makes the server send all it has for the program: the input it received before
    // is then in Xlib's queue, ahead of the reply.
    XSync(display, False);
    // A command that starts on a press (a fill in the editor) has FLTK waiting for that press's
    // release: dropped, the widget would stay pressed, taking pointer motion as a drag until the
    // next click. The first release queued then ends that press and is kept.
    const bool press_open = Fl::pushed() != nullptr;
    XEvent event;
    XEvent open_press_release{};
    bool release_kept = false;
    while (XCheckMaskEvent(display, kInputMask, &event)) {
        if (press_open && !release_kept && event.type == ButtonRelease) {
            open_press_release = event;
            release_kept = true;
        }
    }
    if (release_kept) XPutBackEvent(display, &open_press_release);
}

void hold_close_requests_during_menus() { install_close_holding(); }

HeldCloseRequests::HeldCloseRequests() {
    install_close_holding();
    ++g_close_holders;
}

HeldCloseRequests::~HeldCloseRequests() {
    --g_close_holders;
    put_back_close_requests();
}

InputOnlyFor::InputOnlyFor(Fl_Window& window) : previous_window_(g_only_input_window) {
    static const bool installed = (Fl::add_system_handler(drop_input_for_others, nullptr), true);
    (void)installed;
    g_only_input_window = fl_xid(&window);
}

InputOnlyFor::~InputOnlyFor() { g_only_input_window = previous_window_; }

}  // namespace vb::x11
