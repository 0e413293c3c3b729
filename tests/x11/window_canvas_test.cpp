// GoogleTest comes before Xlib: X.h defines None, a name GoogleTest uses.
// clang-format off
#include <gtest/gtest.h>
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xatom.h>
// clang-format on

#include "platform/x11/window_canvas.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/app_error.h"
#include "platform/x11/x_display.h"
#include "platform/x11/x_screen.h"
#include "support/coded_picture.h"

namespace vb::x11 {
namespace {

constexpr Color kBackground = rgb(10, 20, 30);
constexpr int kLeft = 300, kTop = 200, kWidth = 240, kHeight = 160;
const Rect kButton{20, 30, 80, 55};  // x, y, right, bottom in the window

// Lets FLTK handle everything the server has sent, until the window is up and drawn.
void settle() {
    for (int i = 0; i < 10; ++i) {
        XSync(fl_display, False);
        while (Fl::check() && XPending(fl_display) > 0) {
        }
        Fl::flush();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// A bare window with one button, shown on the test command's display.
class WindowCanvasTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
        prepare_display();
        window_ = std::make_unique<Fl_Window>(kLeft, kTop, kWidth, kHeight, "canvas test");
        window_->color(
            fl_rgb_color(red_of(kBackground), green_of(kBackground), blue_of(kBackground)));
        button_ = new Fl_Button(kButton.left, kButton.top, kButton.width(), kButton.height(), "b");
        window_->end();
        window_->show();
        XWindowAttributes a;
        for (int i = 0; i < 500; ++i) {
            settle();
            XGetWindowAttributes(fl_display, fl_xid(window_.get()), &a);
            if (a.map_state == IsViewable) break;
        }
        ASSERT_EQ(a.map_state, IsViewable);
        canvas_ = std::make_unique<WindowCanvas>(*window_, std::vector<const Fl_Widget*>{button_},
                                                 GetParam());
        screen_ = std::make_unique<XScreen>(*window_);
    }
    void TearDown() override {
        canvas_.reset();
        screen_.reset();
        window_.reset();
        if (fl_display != nullptr) settle();
    }

    // The client area as the screen shows it.
    Picture on_screen() {
        const Rect b = screen_->window_bounds();
        return screen_->read_screen(b);
    }

    std::unique_ptr<Fl_Window> window_;
    Fl_Button* button_ = nullptr;
    std::unique_ptr<WindowCanvas> canvas_;
    std::unique_ptr<XScreen> screen_;
};

// The window's outer rectangle takes in the frame a window manager publishes
// (_NET_FRAME_EXTENTS: left, right, top, bottom); a property of another type or length is no
// frame.
TEST_P(WindowCanvasTest, TheBoundsTakeInThePublishedFrame) {
    const Window id = fl_xid(window_.get());
    const Atom extents = XInternAtom(fl_display, "_NET_FRAME_EXTENTS", False);
    const struct Case {
        const char* name;
        Atom type;
        std::vector<long> values;
        Rect bounds;
    } cases[] = {
        {"a frame",
         XA_CARDINAL,
         {3, 5, 20, 7},
         Rect{kLeft - 3, kTop - 20, kLeft + kWidth + 5, kTop + kHeight + 7}},
        {"three values",
         XA_CARDINAL,
         {3, 5, 20},
         Rect{kLeft, kTop, kLeft + kWidth, kTop + kHeight}},
        {"another type",
         XA_INTEGER,
         {3, 5, 20, 7},
         Rect{kLeft, kTop, kLeft + kWidth, kTop + kHeight}},
    };
    for (const Case& c : cases) {
        XChangeProperty(fl_display, id, extents, c.type, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(c.values.data()),
                        int(c.values.size()));
        XSync(fl_display, False);
        EXPECT_EQ(screen_->window_bounds(), c.bounds) << c.name;
    }
    XDeleteProperty(fl_display, id, extents);
    XSync(fl_display, False);
    EXPECT_EQ(screen_->window_bounds(), (Rect{kLeft, kTop, kLeft + kWidth, kTop + kHeight}));
}

TEST_P(WindowCanvasTest, DrawsStraightToTheScreenAroundTheControls) {
    EXPECT_EQ(canvas_->client_rect(), (Rect{0, 0, kWidth, kHeight}));
    EXPECT_EQ(screen_->window_bounds(), (Rect{kLeft, kTop, kLeft + kWidth, kTop + kHeight}));
    const Picture before = on_screen();
    // Every pixel of its own colour, so misplaced copies show.
    const Picture picture = test_support::coded_picture(kWidth, kHeight);
    canvas_->copy_rect(canvas_->client_rect(), picture, picture.bounds());
    const Picture after = on_screen();
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Color expected =
                kButton.contains(x, y) ? before.pixel(x, y) : picture.pixel(x, y);
            if (after.pixel(x, y) != expected && ++wrong < 5)
                ADD_FAILURE() << "pixel " << x << "," << y;
        }
    EXPECT_EQ(wrong, 0);
}

TEST_P(WindowCanvasTest, BatchesReadBackWhatTheyDoNotCover) {
    const Picture picture = test_support::coded_picture(kWidth, kHeight);
    canvas_->copy_rect(canvas_->client_rect(), picture, picture.bounds());
    // A batch over a 100 x 50 rectangle changes its corners only; the rest comes back as it was.
    PixelBatch batch;
    batch.add(110, 90, clRed);
    batch.add(209, 139, clBlue);
    batch.add(110, 90, clGreen);  // later copies win
    canvas_->draw_batch(batch);
    const Picture after = on_screen();
    EXPECT_EQ(after.pixel(110, 90), clGreen);
    EXPECT_EQ(after.pixel(209, 139), clBlue);
    for (const auto& [x, y] : {std::pair{111, 90}, {150, 100}, {208, 139}, {110, 139}})
        EXPECT_EQ(after.pixel(x, y), picture.pixel(x, y)) << x << "," << y;
}

TEST_P(WindowCanvasTest, TheClipFollowsAMovedControl) {
    const Picture before = on_screen();
    button_->position(150, 100);  // where scrolling would take it; nothing repainted yet
    const Picture red(kWidth, kHeight, clRed);
    canvas_->copy_rect(canvas_->client_rect(), red, red.bounds());
    const Picture after = on_screen();
    EXPECT_EQ(after.pixel(kButton.left + 5, kButton.top + 5), clRed);
    EXPECT_EQ(after.pixel(155, 105), before.pixel(155, 105));
    EXPECT_NE(after.pixel(155, 105), clRed);
}

TEST_P(WindowCanvasTest, AWindowPartlyOffTheScreenIsReadWhereItShows) {
    // On a bare server the window moves at once; a read of the whole client area would be
    // refused by the server (BadMatch) for the part left of the screen.
    window_->position(-100, kTop);
    settle();
    const Picture red(kWidth, kHeight, clRed);
    canvas_->copy_rect(canvas_->client_rect(), red, red.bounds());
    PixelBatch batch;
    batch.add(0, 0, clBlue);
    batch.add(kWidth - 1, kHeight - 1, clBlue);
    EXPECT_NO_THROW(canvas_->draw_batch(batch));
    const Picture shown = screen_->read_screen(Rect{0, kTop, kWidth - 100, kTop + kHeight});
    EXPECT_EQ(shown.pixel(kWidth - 101, kHeight - 1), clBlue);
    EXPECT_EQ(shown.pixel(10, 10), clRed);
    // The screen read: the part left of the screen is black.
    const Picture around = screen_->read_screen(Rect{-20, kTop, 20, kTop + 10});
    EXPECT_EQ(around.pixel(0, 5), clBlack);
    EXPECT_EQ(around.pixel(19, 5), clBlack);
    EXPECT_EQ(around.pixel(25, 5), clRed);
}

TEST_P(WindowCanvasTest, XErrorsBecomeTheCanvasError) {
    // FLTK still takes the window for shown; the server answers the read with BadMatch.
    XUnmapWindow(fl_display, fl_xid(window_.get()));
    XSync(fl_display, False);
    PixelBatch batch;
    batch.add(5, 5, clRed);
    try {
        canvas_->draw_batch(batch);
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_STREQ(e.what(), kCanvasCannotDrawMessage);
    }
    // The connection carries on.
    XMapWindow(fl_display, fl_xid(window_.get()));
    settle();
    EXPECT_NO_THROW(canvas_->draw_batch(batch));
    EXPECT_EQ(on_screen().pixel(5, 5), clRed);

    window_->hide();
    EXPECT_THROW(canvas_->draw_batch(batch), AppError);
}

TEST_P(WindowCanvasTest, ThePointerIsInRootCoordinates) {
    XWarpPointer(fl_display, None, DefaultRootWindow(fl_display), 0, 0, 0, 0, 123, 456);
    XSync(fl_display, False);
    EXPECT_EQ(screen_->pointer_position(), (Point{123, 456}));
}

INSTANTIATE_TEST_SUITE_P(Transfers, WindowCanvasTest, ::testing::Values(true, false),
                         [](const auto& info) {
                             return std::string(info.param ? "SharedMemory" : "PlainRequests");
                         });

}  // namespace
}  // namespace vb::x11
