#include "shell/form_widgets.h"

#include <FL/Fl.H>

namespace vb {

CommandButton::CommandButton(int x, int y, int w, int h, const char* label)
    : Fl_Button(x, y, w, h, label) {}

int CommandButton::handle(int event) {
    if (event == FL_PUSH && Fl::event_button() != FL_LEFT_MOUSE) return 0;
    if (event == FL_KEYBOARD && Fl::focus() == this &&
        (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter) &&
        !Fl::event_state(FL_SHIFT | FL_CTRL | FL_ALT | FL_META)) {
        simulate_key_action();
        do_callback();
        return 1;
    }
    return Fl_Button::handle(event);
}

int FormMenu::handle(int event) {
    // A popup menu opens on the press of its button (the right one).
    if (event == FL_PUSH && Fl::event_button() == FL_RIGHT_MOUSE && before_popup_) before_popup_();
    return Fl_Menu_Button::handle(event);
}

FormScroll::FormScroll(int x, int y, int w, int h, int stored_position)
    : Fl_Scroll(x, y, w, h), stored_position_(stored_position) {
    type(Fl_Scroll::VERTICAL);
    // Only the buttons take the focus: Tab goes round the three of them.
    scrollbar.clear_visible_focus();
    hscrollbar.clear_visible_focus();
    range_ = new Fl_Box(x, y, 1, 1);
    range_->box(FL_NO_BOX);
    fit_range();
}

void FormScroll::resize(int x, int y, int w, int h) {
    Fl_Scroll::resize(x, y, w, h);
    fit_range();
}

int FormScroll::handle(int event) {
    // FLTK's scroll bar takes the arrow keys, Home and End as shortcuts whatever the modifiers,
    // and shortcuts reach the scroll before the menu: with Ctrl held they are the menu's (the
    // cursor moves and the jumps to a run's ends).
    if (event == FL_SHORTCUT && Fl::event_state(FL_CTRL)) return 0;
    const int used = Fl_Scroll::handle(event);
    if (used || event != FL_KEYBOARD || Fl::event_key() != FL_Tab ||
        Fl::event_state(FL_CTRL | FL_ALT | FL_META))
        return used;
    // FLTK wraps Tab around only among a window's own children; the buttons live one group
    // down, so from the last one Tab would stop instead of going back to the first.
    const bool backward = Fl::event_state(FL_SHIFT);
    for (int k = 0; k < children(); ++k)
        if (child(backward ? children() - 1 - k : k)->take_focus()) return 1;
    return 0;
}

void FormScroll::fit_range() {
    // The content's top stands yposition() above the visible top.
    const int content_top = y() - yposition();
    range_->resize(x(), content_top, w(), stored_position_ + h());
}

}  // namespace vb
