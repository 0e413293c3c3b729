#include "shell/mask_editor_window/mask_editor_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Scrollbar.H>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/brush.h"
#include "editor/view_image.h"
#include "shell/mask_editor_window/editor_commands.h"
#include "shell/mask_editor_window/editor_toolbar.h"
#include "shell/mask_editor_window/editor_view.h"
#include "shell/message_box.h"
#include "shell/scene_folders/scene_folder.h"

namespace vb {

namespace {

// About 1000 x 720 at first, never larger than the screen's work area.
constexpr int kWidth = 1000;
constexpr int kHeight = 720;
constexpr int kLineHeight = 20;
constexpr int kTextSize = 12;
constexpr Fl_Color kNoticeColor = FL_DARK_RED;

using editor::GridChoice;
using editor::Tool;
using editor::ViewMode;

// The brush grows and shrinks by a tenth of its size, by one cell at least.
int diameter_step(int diameter) { return std::max(1, diameter / 10); }

}  // namespace

MaskEditorWindow::MaskEditorWindow(CommandGuard& guard, MaskGrid& primary, MaskGrid& secondary)
    : Fl_Window(kWidth, kHeight), guard_(guard), editor_(primary, secondary) {
    // "varbodine1 – masques – ~/scene", that of its questions too; the editor is made anew for
    // each folder the program works in.
    copy_label(title_with_folder("masques").c_str());
    int sx = 0, sy = 0, sw = 0, sh = 0;
    Fl::screen_work_area(sx, sy, sw, sh);
    size(std::min(kWidth, sw), std::min(kHeight, sh));
    position(sx + std::max(0, sw - w()), sy);

    toolbar_ = new EditorToolbar(0, 0, w(), *this);
    notice_ = new Fl_Box(0, 0, w(), kLineHeight);
    notice_->labelsize(kTextSize);
    notice_->labelcolor(kNoticeColor);
    notice_->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
    view_ = new EditorView(
        0, 0, 100, 100, editor_,
        [this](const std::function<void()>& c, QueuedInput queued) { return run(c, queued); });
    horizontal_ = new Fl_Scrollbar(0, 0, 100, Fl::scrollbar_size());
    horizontal_->type(FL_HORIZONTAL);
    vertical_ = new Fl_Scrollbar(0, 0, Fl::scrollbar_size(), 100);
    for (Fl_Scrollbar* bar : {horizontal_, vertical_}) bar->clear_visible_focus();
    status_ = new Fl_Box(0, 0, w(), kLineHeight);
    status_->box(FL_THIN_DOWN_BOX);
    status_->labelsize(kTextSize);
    status_->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
    end();
    resizable(view_);
    size_range(400, 300);

    view_->set_scrollbars(horizontal_, vertical_);
    view_->on_status([this](const std::string& text) { status_->copy_label(text.c_str()); });
    lay_out();
    toolbar_->show_state(editor_);

    // A close asked for by the window manager asks about unsaved changes first; Escape, which
    // closes an FLTK window, drops the polygon being made instead.
    callback([](Fl_Widget* w, void*) {
        if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
        static_cast<MaskEditorWindow*>(w)->close_window();
    });
}

MaskEditorWindow::~MaskEditorWindow() = default;

int MaskEditorWindow::least_height_for_whole_picture() {
    return EditorToolbar::kHeight + kLineHeight + editor::kImageHeight + Fl::scrollbar_size() +
           kLineHeight;
}

void MaskEditorWindow::lay_out() {
    // Sizing the window in its constructor comes here before the children exist.
    if (status_ == nullptr) return;
    const int bar = Fl::scrollbar_size();
    int top = toolbar_->height_for(w());
    toolbar_->resize(0, 0, w(), top);
    if (editor_.notice().empty()) {
        notice_->hide();
    } else {
        notice_->copy_label(editor_.notice().c_str());
        notice_->resize(4, top, w() - 8, kLineHeight);
        notice_->show();
        top += kLineHeight;
    }
    const int bottom = h() - kLineHeight;
    const int view_w = std::max(1, w() - bar);
    const int view_h = std::max(1, bottom - bar - top);
    view_->resize(0, top, view_w, view_h);
    horizontal_->resize(0, top + view_h, view_w, bar);
    vertical_->resize(view_w, top, bar, view_h);
    status_->resize(0, bottom, w(), kLineHeight);
}

void MaskEditorWindow::resize(int x, int y, int w, int h) {
    Fl_Window::resize(x, y, w, h);
    lay_out();
}

bool MaskEditorWindow::run(const std::function<void()>& command, QueuedInput queued) {
    return guard_.run(*this, command, queued);
}

void MaskEditorWindow::show_everything() {
    lay_out();
    toolbar_->show_state(editor_);
    redraw();
    view_->show_all();
}

void MaskEditorWindow::open() {
    if (!shown()) {
        editor_.reload_picture();
        editor_.take_outside_changes();
        lay_out();
        toolbar_->show_state(editor_);
    }
    show();
    view_->take_focus();
}

void MaskEditorWindow::open_on_front_of(GridChoice grid) {
    if (editor_.showing_back()) editor_.show_back(false);
    if (editor_.grid_choice() != grid) editor_.choose_grid(grid);
    if (shown()) show_everything();
    open();
}

void MaskEditorWindow::before_outside_command() { editor_.release(); }

void MaskEditorWindow::after_outside_command() {
    const Rect changed = editor_.take_outside_changes();
    if (shown()) view_->show_changes(changed);
}

void MaskEditorWindow::edit(Rect (editor::MaskEditor::*action)()) {
    run([&] { view_->show_changes((editor_.*action)()); });
}

void MaskEditorWindow::choose_grid(GridChoice grid) {
    run([&] { editor_.choose_grid(grid); });
    show_everything();
}

void MaskEditorWindow::toggle_back() {
    run([&] { editor_.show_back(!editor_.showing_back()); });
    show_everything();
}

void MaskEditorWindow::toggle_cutout() {
    run([&] {
        editor_.set_mode(editor_.mode() == ViewMode::kTint ? ViewMode::kCutout : ViewMode::kTint);
    });
    show_everything();
}

void MaskEditorWindow::choose_tool(Tool tool) {
    run([&] { editor_.set_tool(tool); });
    toolbar_->show_state(editor_);
    view_->show_all();
}

void MaskEditorWindow::set_brush_diameter(int diameter) {
    editor_.set_brush_diameter(diameter);
    toolbar_->show_state(editor_);
    view_->take_focus();
}

void MaskEditorWindow::smaller_brush() {
    const int diameter = editor_.brush_diameter();
    set_brush_diameter(diameter - diameter_step(diameter - 1));
}

void MaskEditorWindow::larger_brush() {
    const int diameter = editor_.brush_diameter();
    set_brush_diameter(diameter + diameter_step(diameter));
}

void MaskEditorWindow::set_tolerance(int tolerance) {
    editor_.set_tolerance(tolerance);
    toolbar_->show_state(editor_);
    view_->take_focus();
}

void MaskEditorWindow::mark_all() { edit(&editor::MaskEditor::mark_all); }
void MaskEditorWindow::clear_all() { edit(&editor::MaskEditor::clear_all); }
void MaskEditorWindow::invert() { edit(&editor::MaskEditor::invert); }
void MaskEditorWindow::grow() { edit(&editor::MaskEditor::grow); }
void MaskEditorWindow::shrink() { edit(&editor::MaskEditor::shrink); }
void MaskEditorWindow::undo() { edit(&editor::MaskEditor::undo); }
void MaskEditorWindow::redo() { edit(&editor::MaskEditor::redo); }

void MaskEditorWindow::save() {
    run([&] { editor_.save(); });
    view_->update_status();
}

void MaskEditorWindow::close_polygon(bool clear) {
    run([&] { view_->show_changes(editor_.close_polygon(clear)); });
    view_->show_all();
}

void MaskEditorWindow::drop_polygon() {
    editor_.drop_polygon();
    view_->show_all();
}

void MaskEditorWindow::zoom_in() { view_->zoom_in(); }
void MaskEditorWindow::zoom_out() { view_->zoom_out(); }
void MaskEditorWindow::zoom_actual() { view_->zoom_to(1.0, Point{0, 0}); }
void MaskEditorWindow::zoom_to_fit() { view_->zoom_to_fit(); }

bool MaskEditorWindow::settle_unsaved_changes() {
    bool settled = false;
    const bool ran = run([&] { settled = ask_about_unsaved_changes(); });
    if (ran) view_->update_status();
    return ran && settled;
}

bool MaskEditorWindow::ask_about_unsaved_changes() {
    const std::vector<std::string> files = editor_.unsaved_files();
    if (files.empty()) return true;
    const std::string question =
        files.size() == 1 ? "Le masque " + files[0] + " a des changements non enregistrés."
                          : "Les masques " + files[0] + " et " + files[1] +
                                " ont des changements non enregistrés.";
    // Right to left: "Revenir" answers Escape, "Enregistrer" Return, and the underlined A
    // "Abandonner les changements".
    const int choice = ask_question(
        label(), question, {"Revenir", "Enregistrer", "&Abandonner les changements"}, *this);
    if (choice == 1) {
        // A failure shows the message box and leaves the window open.
        editor_.save_unsaved();
        return true;
    }
    if (choice == 2) {
        view_->show_changes(editor_.drop_unsaved());
        return true;
    }
    return false;
}

void MaskEditorWindow::close_window() {
    if (settle_unsaved_changes()) hide();
}

bool MaskEditorWindow::handle_key() {
    // The character typed, so that "+" and "]" are found whatever the keyboard's layout.
    const char typed = Fl::event_length() == 1 ? Fl::event_text()[0] : 0;
    const EditorCommand* command = find_editor_command(
        Fl::event_key(), Fl::event_state() & (FL_CTRL | FL_ALT | FL_SHIFT), typed);
    if (command == nullptr) return false;
    command->run(*this);
    return true;
}

int MaskEditorWindow::handle(int event) {
    switch (event) {
        case FL_KEYBOARD:
            // Keys come here when the widget with the focus (the view, or a number field being
            // typed in) did not take them.
            if (handle_key()) return 1;
            break;
        case FL_KEYUP:
            if (Fl::event_key() == ' ') view_->set_space_held(false);
            break;
        case FL_SHORTCUT:
            // Keys typed here that the editor does not use must not reach the main window's
            // shortcuts (FLTK offers them to the window under the pointer): Ctrl+N there would
            // clear the primary grid behind the editor's back.
            if (Fl::focus() != nullptr && contains(Fl::focus()) &&
                (Fl::event_ctrl() || Fl::event_alt()))
                return 1;
            break;
        default:
            break;
    }
    return Fl_Window::handle(event);
}

}  // namespace vb
