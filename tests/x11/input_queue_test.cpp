// GoogleTest comes before Xlib: X.h defines None, a name GoogleTest uses.
// clang-format off
#include <gtest/gtest.h>
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/keysym.h>
// clang-format on

#include "platform/x11/input_queue.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "platform/x11/x_display.h"

namespace vb::x11 {
namespace {

// Counts the clicks and keys FLTK hands it; it takes the keyboard focus.
class Counter : public Fl_Box {
  public:
    Counter(int w, int h) : Fl_Box(0, 0, w, h) {}
    int handle(int event) override {
        switch (event) {
            case FL_PUSH:
            case FL_KEYBOARD:
                ++inputs;
                return 1;
            case FL_RELEASE:
                ++releases;
                return 1;
            case FL_FOCUS:
            case FL_KEYUP:
                return 1;
            default:
                return Fl_Box::handle(event);
        }
    }
    int inputs = 0;
    int releases = 0;
};

// A window whose whole area is a Counter, and that counts its close requests.
class CountingWindow : public Fl_Window {
  public:
    CountingWindow(int x, int y) : Fl_Window(x, y, 120, 80, "queue test"), counter(120, 80) {
        end();
        callback([](Fl_Widget* w, void*) {
            auto* self = static_cast<CountingWindow*>(w);
            ++self->closes;
            self->hide();
        });
    }
    Counter counter;
    int closes = 0;
};

// Lets FLTK handle what the server has sent.
void settle() {
    for (int i = 0; i < 10; ++i) {
        XSync(fl_display, False);
        while (Fl::check() && XPending(fl_display) > 0) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void show_and_settle(Fl_Window& window) {
    window.show();
    XWindowAttributes a{};
    for (int i = 0; i < 500 && a.map_state != IsViewable; ++i) {
        settle();
        XGetWindowAttributes(fl_display, fl_xid(&window), &a);
    }
    ASSERT_EQ(a.map_state, IsViewable);
}

// Events as the server would deliver them to `window`, sent through the server.
void send(Fl_Window& window, int type) {
    XEvent e{};
    e.type = type;
    e.xany.window = fl_xid(&window);
    if (type == ButtonPress || type == ButtonRelease) {
        e.xbutton.button = Button1;
        e.xbutton.x = e.xbutton.y = 10;
        e.xbutton.same_screen = True;
        e.xbutton.root = DefaultRootWindow(fl_display);
    } else if (type == KeyPress || type == KeyRelease) {
        e.xkey.keycode = XKeysymToKeycode(fl_display, XK_space);
        e.xkey.same_screen = True;
        e.xkey.root = DefaultRootWindow(fl_display);
    } else if (type == ClientMessage) {
        e.xclient.message_type = XInternAtom(fl_display, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = long(XInternAtom(fl_display, "WM_DELETE_WINDOW", False));
    }
    XSendEvent(fl_display, fl_xid(&window), False, NoEventMask, &e);
    XFlush(fl_display);
}

class InputQueue : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
        prepare_display();
        window_ = std::make_unique<CountingWindow>(100, 100);
        show_and_settle(*window_);
    }
    void TearDown() override {
        window_.reset();
        if (fl_display != nullptr) settle();
    }
    std::unique_ptr<CountingWindow> window_;
};

// Clicks and keys waiting in the queue go; the close request among them stays.
TEST_F(InputQueue, DroppingTakesTheInputAndLeavesTheRest) {
    Fl::focus(&window_->counter);
    for (int type : {ButtonPress, ButtonRelease, KeyPress, KeyRelease}) send(*window_, type);
    send(*window_, ClientMessage);
    for (int type : {ButtonPress, KeyPress}) send(*window_, type);
    drop_queued_input();
    settle();
    EXPECT_EQ(window_->counter.inputs, 0);
    EXPECT_EQ(window_->closes, 1);
}

// A command that starts on a press (a fill in the editor) leaves FLTK waiting for that press's
// release: the first release queued is kept, so the widget is pressed no more; a whole click
// queued after it still goes.
TEST_F(InputQueue, TheReleaseOfAPressAlreadyHandledIsKept) {
    send(*window_, ButtonPress);
    settle();
    ASSERT_EQ(Fl::pushed(), &window_->counter);
    for (int type : {ButtonRelease, ButtonPress, ButtonRelease}) send(*window_, type);
    drop_queued_input();
    settle();
    EXPECT_EQ(window_->counter.inputs, 1);
    EXPECT_EQ(window_->counter.releases, 1);
    EXPECT_EQ(Fl::pushed(), nullptr);
}

// Behind a modal window, a close request for another window is kept until the holding ends, and
// then handled; the modal window's own close request closes it at once.
TEST_F(InputQueue, CloseRequestsBehindAModalWindowWaitForTheEnd) {
    CountingWindow modal(300, 100);
    modal.set_modal();
    show_and_settle(modal);
    {
        const HeldCloseRequests held;
        send(*window_, ClientMessage);
        settle();
        EXPECT_EQ(window_->closes, 0);
        send(modal, ClientMessage);
        settle();
        EXPECT_EQ(modal.closes, 1);
        EXPECT_FALSE(modal.shown());
    }
    settle();
    EXPECT_EQ(window_->closes, 1);
}

// Input for another window than the one named is dropped, the named one's is handled. FLTK hands
// a key to the widget that holds its focus whichever window the key came to: here the box's.
TEST_F(InputQueue, InputGoesOnlyToTheWindowNamed) {
    CountingWindow box(300, 100);
    show_and_settle(box);
    Fl::focus(&box.counter);
    {
        const InputOnlyFor only(box);
        for (int type : {ButtonPress, KeyPress}) {
            send(*window_, type);
            send(box, type);
        }
        settle();
    }
    EXPECT_EQ(window_->counter.inputs, 0);
    EXPECT_EQ(box.counter.inputs, 2);
}

}  // namespace
}  // namespace vb::x11
