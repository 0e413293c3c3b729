#include "shell/message_box.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "platform/app_error.h"
#include "platform/geometry.h"
#include "platform/x11/input_queue.h"
#include "platform/x11/window_frame.h"

namespace vb {

namespace {

constexpr int kMargin = 10;
constexpr int kSignSize = 50;
constexpr int kSignFontSize = 34;
// FLTK's normal size, as its own message boxes have.
constexpr int kTextSize = 14;
// Longer messages wrap at this width.
constexpr int kWidestText = 400;
constexpr int kNarrowestText = 200;
// FLTK draws a label aligned to a side this far in from either side of its box.
constexpr int kLabelInset = 3;
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 23;

// Where the owner stands on the screen: its frame's rectangle, or the window itself when that
// cannot be had.
Rect place_of(Fl_Window& owner) {
    try {
        return x11::outer_bounds(owner);
    } catch (const AppError&) {
        return Rect{owner.x(), owner.y(), owner.x() + owner.w(), owner.y() + owner.h()};
    }
}

}  // namespace

void show_error_box(const std::string& title, const std::string& text, Fl_Window& owner) {
    fl_font(FL_HELVETICA, kTextSize);
    int text_width = kWidestText;
    int text_height = 0;
    fl_measure(text.c_str(), text_width, text_height);
    text_width = std::max(text_width, kNarrowestText) + 2 * kLabelInset;
    const int body_height = std::max(kSignSize, text_height);
    const int width = 3 * kMargin + kSignSize + text_width;
    const int height = 3 * kMargin + body_height + kButtonHeight;

    // A window of its own, never a child of a group being built.
    Fl_Group* const building = Fl_Group::current();
    Fl_Group::current(nullptr);
    Fl_Window box(width, height, title.c_str());
    Fl_Box sign(kMargin, kMargin, kSignSize, kSignSize, "!");
    sign.box(FL_THIN_UP_BOX);
    sign.color(FL_WHITE);
    sign.labelfont(FL_TIMES_BOLD);
    sign.labelsize(kSignFontSize);
    sign.labelcolor(FL_RED);
    Fl_Box message(2 * kMargin + kSignSize, kMargin, text_width, body_height, text.c_str());
    message.align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
    message.labelsize(kTextSize);
    Fl_Return_Button ok(width - kMargin - kButtonWidth, height - kMargin - kButtonHeight,
                        kButtonWidth, kButtonHeight, "OK");
    ok.callback([](Fl_Widget* button, void*) { button->window()->hide(); });
    box.end();
    box.set_modal();
    Fl_Group::current(building);

    int screen_x = 0, screen_y = 0, screen_w = 0, screen_h = 0;
    const Rect around = place_of(owner);
    const int centre_x = around.left + around.width() / 2;
    const int centre_y = around.top + around.height() / 2;
    Fl::screen_work_area(screen_x, screen_y, screen_w, screen_h, centre_x, centre_y);
    const int x =
        std::clamp(centre_x - width / 2, screen_x, std::max(screen_x, screen_x + screen_w - width));
    const int y = std::clamp(centre_y - height / 2, screen_y,
                             std::max(screen_y, screen_y + screen_h - height));
    box.position(x, y);

    fl_beep(FL_BEEP_ERROR);
    box.show();
    ok.take_focus();
    const x11::InputOnlyFor only_for_the_box(box);
    while (box.shown()) Fl::wait();
}

}  // namespace vb
