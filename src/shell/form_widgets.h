#pragma once

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Scroll.H>

#include <functional>

namespace vb {

// A push button as the form's buttons behave: Enter clicks it as well as Space when it has the
// focus (FLTK's own button takes only Space), and only the left mouse button clicks it.
class CommandButton : public Fl_Button {
  public:
    CommandButton(int x, int y, int w, int h, const char* label);
    int handle(int event) override;
};

// The form's scrolling area: a vertical scroll bar only, and a scroll range that reaches
// `stored_position` whatever the client height.
//
// FLTK lets the content scroll only as far as its lowest child's bottom minus the visible height.
// The buttons' bottom is at 713, the stored position 260: with a client 480 high (less under a
// window manager) the range would end at 233 and FLTK would pull the buttons down. An invisible,
// inert child from the content's top to stored_position + the visible height keeps 260 in range;
// it follows every change of the height. It also spans the whole width: after scrolling, FLTK
// erases everything beside its children's bounding box, which would wipe the drawings there
// instead of moving them with the rest.
class FormScroll : public Fl_Scroll {
  public:
    FormScroll(int x, int y, int w, int h, int stored_position);
    void resize(int x, int y, int w, int h) override;
    int handle(int event) override;

  private:
    void fit_range();

    int stored_position_;
    Fl_Box* range_;
};

// The form's popup menu, whose lines that change (the recent folders) are brought up to date by
// `before_popup` each time it is about to open.
class FormMenu : public Fl_Menu_Button {
  public:
    FormMenu(int x, int y, int w, int h) : Fl_Menu_Button(x, y, w, h) {}
    void before_popup(std::function<void()> update) { before_popup_ = std::move(update); }
    int handle(int event) override;

  private:
    std::function<void()> before_popup_;
};

}  // namespace vb
