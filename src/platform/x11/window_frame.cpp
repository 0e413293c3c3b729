#include "platform/x11/window_frame.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xlib-xcb.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

#include "platform/app_error.h"
#include "platform/x11/atoms.h"
#include "platform/x11/x_errors.h"

namespace vb::x11 {

namespace {

// The `count` 32-bit values of a window property of the given type, or nothing when the
// property is missing, of another type or size, or the window is gone.
std::optional<std::vector<long>> property_values(Display* display, Window window, const char* name,
                                                 Atom type, long count) {
    Atom actual_type = None;
    int format = 0;
    unsigned long got = 0, remaining = 0;
    unsigned char* data = nullptr;
    ErrorTrap trap(display);
    const int status = XGetWindowProperty(display, window, atom(name), 0, count, False, type,
                                          &actual_type, &format, &got, &remaining, &data);
    std::optional<std::vector<long>> values;
    if (status == Success && !trap.failed_after_reply() && actual_type == type && format == 32 &&
        got == static_cast<unsigned long>(count)) {
        // Format-32 properties come back as longs, whatever the size of a long.
        const long* v = reinterpret_cast<const long*>(data);
        values.emplace(v, v + count);
    }
    if (data != nullptr) XFree(data);
    return values;
}

int answer_ping(void* event, void* data) {
    const XEvent& e = *static_cast<const XEvent*>(event);
    auto* window = static_cast<Fl_Window*>(data);
    static const Atom protocols = atom("WM_PROTOCOLS");
    static const Atom ping = atom("_NET_WM_PING");
    if (e.type != ClientMessage || e.xclient.message_type != protocols ||
        Atom(e.xclient.data.l[0]) != ping || !window->shown() || e.xclient.window != fl_xid(window))
        return 0;
    // FLTK draws only once it has handled every queued event: what the server asked to be
    // repainted is drawn first, so that whoever reads the screen after the answer sees it.
    Fl::flush();
    // The answer is the same message sent back to the root window.
    XEvent reply = e;
    const Window root = DefaultRootWindow(fl_display);
    reply.xclient.window = root;
    XSendEvent(fl_display, root, False, SubstructureNotifyMask | SubstructureRedirectMask, &reply);
    XFlush(fl_display);
    return 1;
}

// The child of the root that holds `window`: its frame under a window manager, the window itself
// otherwise. None when the window is gone.
std::optional<Window> top_level(Display* display, Window window) {
    ErrorTrap trap(display);
    for (;;) {
        Window root = None, parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        const Status status = XQueryTree(display, window, &root, &parent, &children, &count);
        if (children != nullptr) XFree(children);
        if (status == 0 || trap.failed_after_reply()) return std::nullopt;
        if (parent == root) return window;
        window = parent;
    }
}

// Whether `window` stands above every one of `others` among the root's children.
bool stands_above(Display* display, Window window, const std::vector<Window>& others) {
    Window root = None, parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
        return false;
    // Bottom first: whatever comes after `window` stands above it.
    const std::vector<Window> stack(children, children + count);
    if (children != nullptr) XFree(children);
    const auto at = std::find(stack.begin(), stack.end(), window);
    return std::none_of(at, stack.end(), [&](Window w) {
        return std::find(others.begin(), others.end(), w) != others.end();
    });
}

}  // namespace

bool window_manager_running() {
    Display* display = open_display_quietly();
    return property_values(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK",
                           XA_WINDOW, 1)
        .has_value();
}

std::optional<FrameExtents> frame_extents(Fl_Window& window) {
    if (!window.shown()) return std::nullopt;
    const auto v = property_values(open_display_quietly(), fl_xid(&window), "_NET_FRAME_EXTENTS",
                                   XA_CARDINAL, 4);
    if (!v) return std::nullopt;
    return FrameExtents{int((*v)[0]), int((*v)[1]), int((*v)[2]), int((*v)[3])};
}

Rect outer_bounds(Fl_Window& window) {
    if (!window.shown()) cannot_draw();
    Display* display = open_display_quietly();
    const Window id = fl_xid(&window);
    const Atom extents_atom = atom("_NET_FRAME_EXTENTS");
    // The window's size, its place on the screen and its frame are asked together and come back
    // in one round trip, where Xlib would wait three times: the film asks for the rectangle twice
    // a frame. Their errors come back with the answers, not through Xlib's handler.
    xcb_connection_t* connection = XGetXCBConnection(display);
    const auto geometry_asked = xcb_get_geometry(connection, xcb_drawable_t(id));
    const auto place_asked = xcb_translate_coordinates(
        connection, xcb_window_t(id), xcb_window_t(DefaultRootWindow(display)), 0, 0);
    const auto extents_asked = xcb_get_property(connection, 0, xcb_window_t(id),
                                                xcb_atom_t(extents_atom), XCB_ATOM_CARDINAL, 0, 4);
    const auto answer = [](auto* reply, xcb_generic_error_t* error) {
        std::free(error);
        return std::unique_ptr<std::remove_pointer_t<decltype(reply)>, decltype(&std::free)>(
            error == nullptr ? reply : (std::free(reply), nullptr), &std::free);
    };
    xcb_generic_error_t* error = nullptr;
    const auto geometry = answer(xcb_get_geometry_reply(connection, geometry_asked, &error), error);
    error = nullptr;
    const auto place =
        answer(xcb_translate_coordinates_reply(connection, place_asked, &error), error);
    error = nullptr;
    const auto extents = answer(xcb_get_property_reply(connection, extents_asked, &error), error);
    if (!geometry || !place) cannot_draw();
    // Left, right, top, bottom, as the window manager sets them; none without one.
    FrameExtents frame{};
    if (extents && extents->type == XCB_ATOM_CARDINAL && extents->format == 32 &&
        xcb_get_property_value_length(extents.get()) == 16) {
        const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(extents.get()));
        frame = FrameExtents{int(v[0]), int(v[1]), int(v[2]), int(v[3])};
    }
    return Rect{place->dst_x - frame.left, place->dst_y - frame.top,
                place->dst_x + int(geometry->width) + frame.right,
                place->dst_y + int(geometry->height) + frame.bottom};
}

void request_client_rect(Fl_Window& window, const Rect& client) {
    if (!window.shown() || client.empty()) return;
    Display* display = open_display_quietly();
    XMoveResizeWindow(display, fl_xid(&window), client.left, client.top, unsigned(client.width()),
                      unsigned(client.height()));
    XFlush(display);
}

void raise_above_own_windows(Fl_Window& window, std::chrono::milliseconds wait) {
    if (!window.shown()) return;
    Display* display = open_display_quietly();
    const std::optional<Window> raised = top_level(display, fl_xid(&window));
    if (!raised) return;
    std::vector<Window> others;
    for (Fl_Window* other = Fl::first_window(); other != nullptr; other = Fl::next_window(other)) {
        if (other == &window || !other->shown() || !other->visible()) continue;
        if (const std::optional<Window> top = top_level(display, fl_xid(other)))
            others.push_back(*top);
    }
    if (others.empty() || stands_above(display, *raised, others)) return;
    XRaiseWindow(display, fl_xid(&window));
    XFlush(display);
    // The event loop is not run meanwhile: the wait is inside a command, whose input stays queued.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (!stands_above(display, *raised, others) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    repaint_exposed_parts(window);
}

void repaint_exposed_parts(Fl_Window& window) {
    if (!window.shown()) return;
    Display* display = open_display_quietly();
    // The sync makes the server handle what is queued (the menu window's destruction), so its
    // exposure events are here to take.
    XSync(display, False);
    XEvent event;
    while (XCheckTypedWindowEvent(display, fl_xid(&window), Expose, &event)) fl_handle(event);
    Fl::flush();
}

void answer_pings(Fl_Window& window) {
    Display* display = open_display_quietly();
    Atom protocols[] = {atom("WM_DELETE_WINDOW"), atom("_NET_WM_PING")};
    XSetWMProtocols(display, fl_xid(&window), protocols, 2);
    Fl::add_system_handler(answer_ping, &window);
}

}  // namespace vb::x11
