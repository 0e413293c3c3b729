#include "shell/message_box.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdint>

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
constexpr int kButtonPadding = 20;
constexpr int kButtonGap = 10;

// What tells one kind of box from the other.
struct BoxLook {
    const char* sign;
    Fl_Color sign_color;
    Fl_Beep beep;
};

constexpr BoxLook kErrorLook{"!", FL_RED, FL_BEEP_ERROR};
// FLTK's own questions draw their sign in blue.
constexpr BoxLook kQuestionLook{"?", FL_BLUE, FL_BEEP_QUESTION};

// Where the owner stands on the screen: its frame's rectangle, or the window itself when that
// cannot be had.
Rect place_of(Fl_Window& owner) {
    try {
        return x11::outer_bounds(owner);
    } catch (const AppError&) {
        return Rect{owner.x(), owner.y(), owner.x() + owner.w(), owner.y() + owner.h()};
    }
}

// Shows the box until one of `buttons` (from the right), Escape or the close box closes it;
// answers the button's index, 0 for Escape and the close box. Return presses `return_button`.
int run_box(const std::string& title, const std::string& text, const BoxLook& look,
            const std::vector<std::string>& buttons, std::size_t return_button, Fl_Window& owner) {
    fl_font(FL_HELVETICA, kTextSize);
    std::vector<int> button_widths;
    int buttons_width = 0;
    for (const std::string& label : buttons) {
        button_widths.push_back(
            std::max(kButtonWidth, static_cast<int>(fl_width(label.c_str())) + kButtonPadding));
        buttons_width += button_widths.back() + (buttons_width > 0 ? kButtonGap : 0);
    }
    int text_width = kWidestText;
    int text_height = 0;
    fl_measure(text.c_str(), text_width, text_height);
    text_width = std::max({text_width + 2 * kLabelInset, kNarrowestText + 2 * kLabelInset,
                           buttons_width - kMargin - kSignSize});
    const int body_height = std::max(kSignSize, text_height);
    const int width = 3 * kMargin + kSignSize + text_width;
    const int height = 3 * kMargin + body_height + kButtonHeight;

    int answer = 0;
    // A window of its own, never a child of a group being built.
    Fl_Group* const building = Fl_Group::current();
    Fl_Group::current(nullptr);
    Fl_Window box(width, height, title.c_str());
    // Escape and the close box.
    box.callback(
        [](Fl_Widget* window, void* answer) {
            *static_cast<int*>(answer) = 0;
            window->hide();
        },
        &answer);
    auto* sign = new Fl_Box(kMargin, kMargin, kSignSize, kSignSize, look.sign);
    sign->box(FL_THIN_UP_BOX);
    sign->color(FL_WHITE);
    sign->labelfont(FL_TIMES_BOLD);
    sign->labelsize(kSignFontSize);
    sign->labelcolor(look.sign_color);
    auto* message = new Fl_Box(2 * kMargin + kSignSize, kMargin, text_width, body_height);
    message->copy_label(text.c_str());
    message->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
    message->labelsize(kTextSize);
    Fl_Button* focused = nullptr;
    int right = width - kMargin;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const int x = right - button_widths[i];
        const int y = height - kMargin - kButtonHeight;
        Fl_Button* button = i == return_button
                                ? new Fl_Return_Button(x, y, button_widths[i], kButtonHeight)
                                : new Fl_Button(x, y, button_widths[i], kButtonHeight);
        button->copy_label(buttons[i].c_str());
        button->callback(
            [](Fl_Widget* button, void* index) {
                *static_cast<int*>(button->window()->user_data()) =
                    static_cast<int>(reinterpret_cast<std::intptr_t>(index));
                button->window()->hide();
            },
            reinterpret_cast<void*>(static_cast<std::intptr_t>(i)));
        if (i == return_button) focused = button;
        right = x - kButtonGap;
    }
    box.end();
    box.set_modal();
    Fl_Group::current(building);
    centre_on(box, owner);

    fl_beep(look.beep);
    box.show();
    if (focused != nullptr) focused->take_focus();
    const x11::InputOnlyFor only_for_the_box(box);
    while (box.shown()) Fl::wait();
    return answer;
}

}  // namespace

void centre_on(Fl_Window& box, Fl_Window& owner) {
    int screen_x = 0, screen_y = 0, screen_w = 0, screen_h = 0;
    const Rect around = place_of(owner);
    const int centre_x = around.left + around.width() / 2;
    const int centre_y = around.top + around.height() / 2;
    Fl::screen_work_area(screen_x, screen_y, screen_w, screen_h, centre_x, centre_y);
    const int x = std::clamp(centre_x - box.w() / 2, screen_x,
                             std::max(screen_x, screen_x + screen_w - box.w()));
    const int y = std::clamp(centre_y - box.h() / 2, screen_y,
                             std::max(screen_y, screen_y + screen_h - box.h()));
    box.position(x, y);
}

void show_error_box(const std::string& title, const std::string& text, Fl_Window& owner) {
    run_box(title, text, kErrorLook, {"OK"}, 0, owner);
}

int ask_question(const std::string& title, const std::string& text,
                 const std::vector<std::string>& answers, Fl_Window& owner) {
    return run_box(title, text, kQuestionLook, answers, 1, owner);
}

}  // namespace vb
