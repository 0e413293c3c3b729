#include "shell/main_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Menu_Item.H>

#include <chrono>
#include <optional>
#include <vector>

#include "film/film.h"
#include "masks/scene_loading.h"
#include "masks/scene_state.h"
#include "platform/x11/input_queue.h"
#include "platform/x11/window_canvas.h"
#include "platform/x11/window_frame.h"
#include "platform/x11/x_screen.h"
#include "shell/button_places.h"
#include "shell/form_widgets.h"
#include "shell/mask_editor_window/mask_editor_window.h"
#include "shell/message_box.h"
#include "shell/video_export/video_export_dialog.h"
#include "shell/window_placement.h"
#include "tools/marking_state.h"
#include "tools/mask_tools.h"
#include "zoom/background_zoom.h"

namespace vb {

namespace {

// The stored layout.
constexpr int kLeft = 202;
constexpr int kTop = 116;
constexpr int kWidth = 696;  // outer size, frame included
constexpr int kHeight = 480;
constexpr int kScrollPosition = 260;
constexpr int kFontHeight = 11;

// How long the window manager may take to publish the frame it puts around the window.
constexpr auto kFrameWait = std::chrono::seconds(5);

}  // namespace

TForm1::TForm1(std::string application_title)
    : Fl_Window(kLeft, kTop, kWidth, kHeight, "varbodine1"), guard_(std::move(application_title)) {
    color(FL_BACKGROUND_COLOR);
    labelsize(kFontHeight);

    // The popup menu comes first: FLTK offers a click to the last child first, so the buttons
    // and the scroll bar keep their clicks and the menu takes only what lands on the background.
    menu_ = new Fl_Menu_Button(0, 0, kWidth, kHeight);
    build_menu();

    scroll_ = new FormScroll(0, 0, kWidth, kHeight, kScrollPosition);
    scroll_->color(FL_BACKGROUND_COLOR);
    // Created in tab order ("vision (2 tours)", "Fond", "acces fichier"): FLTK's Tab follows the
    // order of the children. Positions are in the unscrolled content.
    const auto add_button = [](const ButtonPlace& place) {
        return new CommandButton(place.x, kScrollPosition + place.y, place.width, place.height,
                                 place.caption);
    };
    Button1 = add_button(main_button("vision (2 tours)"));
    Button2 = add_button(main_button("Fond"));
    Button19 = add_button(main_button("acces fichier"));
    for (CommandButton* b : {Button1, Button2, Button19}) {
        b->labelsize(kFontHeight);
        // No accelerator: an "&" in a caption would make one.
        b->shortcut(0);
    }
    Button1->callback(
        [](Fl_Widget* w, void* f) { static_cast<TForm1*>(f)->run(&TForm1::Button1Click, w); },
        this);
    Button2->callback(
        [](Fl_Widget* w, void* f) { static_cast<TForm1*>(f)->run(&TForm1::Button2Click, w); },
        this);
    Button19->callback(
        [](Fl_Widget* w, void* f) { static_cast<TForm1*>(f)->run(&TForm1::Button19Click, w); },
        this);
    scroll_->end();
    scroll_->scroll_to(0, kScrollPosition);
    end();
    resizable(scroll_);

    // FLTK's windows also close on Escape; this one closes only when asked to by the window
    // manager (close box, system menu, Alt+F4).
    callback([](Fl_Widget* w, void*) {
        if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
        static_cast<TForm1*>(w)->close_window();
    });

    canvas_ = std::make_unique<x11::WindowCanvas>(
        *this, std::vector<const Fl_Widget*>{Button1, Button2, Button19, &scroll_->scrollbar});
    screen_ = std::make_unique<x11::XScreen>(*this);
}

TForm1::~TForm1() = default;

void TForm1::build_menu() {
    menu_->type(Fl_Menu_Button::POPUP3);
    menu_->textsize(kFontHeight);
    menu_->clear_visible_focus();
    std::vector<Fl_Menu_Item> items;
    for (const MainCommand& command : kMainCommands) {
        Fl_Menu_Item item{};
        item.text = command.menu;
        item.shortcut_ = command.shortcut;
        item.callback_ = [](Fl_Widget* menu, void* row) {
            // FLTK would open the menu next time with this line under the pointer; it opens
            // with its first line there, always.
            static_cast<Fl_Menu_Button*>(menu)->value(static_cast<const Fl_Menu_Item*>(nullptr));
            auto* form = static_cast<TForm1*>(menu->window());
            form->run(static_cast<const MainCommand*>(row)->handler, menu);
        };
        // FLTK hands the row back to the callback; it only ever reads it.
        item.user_data_ = const_cast<MainCommand*>(&command);
        item.flags = command.divider_after ? FL_MENU_DIVIDER : 0;
        item.labelsize_ = kFontHeight;
        items.push_back(item);
    }
    items.push_back(Fl_Menu_Item{});
    menu_->copy(items.data());
}

void TForm1::show_stored_layout() {
    // The focus is given before the window is up: on a shown window FLTK's focus change also
    // asks the window manager to activate it, which would undo a start minimised (-iconic).
    Button1->take_focus();
    show();
    if (x11::window_manager_running()) place_frame();
    x11::answer_pings(*this);
    x11::hold_close_requests_during_menus();
}

void TForm1::place_frame() {
    // The stored size is the outer one. The frame is known only once the window manager has
    // taken the window, so the client shrinks by it afterwards. FLTK asks for static gravity, so
    // a position is the client's own: the frame's top-left corner comes to the stored position
    // when the client stands the frame's left and top widths further in. A manager that is
    // still taking the window may ignore the request, so the outcome is checked and the request
    // repeated until the frame stands right.
    const Rect stored{kLeft, kTop, kLeft + kWidth, kTop + kHeight};
    const auto deadline = std::chrono::steady_clock::now() + kFrameWait;
    while (std::chrono::steady_clock::now() < deadline) {
        Fl::wait(0.05);
        const std::optional<x11::FrameExtents> frame = x11::frame_extents(*this);
        if (!frame) continue;
        if (x11::outer_bounds(*this) == stored) return;
        x11::request_client_rect(
            *this, Rect{kLeft + frame->left, kTop + frame->top, kLeft + kWidth - frame->right,
                        kTop + kHeight - frame->bottom});
        Fl::wait(0.1);
    }
}

void TForm1::run(FormHandler handler, Fl_Widget* sender) {
    const bool ran = guard_.run(*this, [&] {
        // Pending repaints (the button just released, the place of a menu that just closed)
        // happen now, not after the command over what it drew; during the command nothing
        // returns to the event loop, so nothing repaints.
        x11::repaint_exposed_parts(*this);
        if (mask_editor_) mask_editor_->before_outside_command();
        (this->*handler)(sender);
    });
    // What the command did to the grids shows in the editor, failed or not.
    if (ran && mask_editor_) mask_editor_->after_outside_command();
}

void TForm1::close_window() {
    // Closing ends the program: a video being made and the editor's unsaved changes would go
    // with it.
    if (export_dialog_ && export_dialog_->exporting()) {
        const int answer =
            ask_question(guard_.application_title(),
                         "Une vidéo est en cours d'exportation. L'annuler et quitter ?",
                         {"Continuer l'exportation", "Annuler et quitter"}, *this);
        if (answer == 0) return;
        // It may have ended while the question was up.
        export_dialog_->cancel_and_wait();
    }
    if (mask_editor_) {
        if (!mask_editor_->settle_unsaved_changes()) return;
        mask_editor_->hide();
    }
    if (export_dialog_) export_dialog_->hide();
    hide();
}

// Each operation is one call of its subsystem, on the process-wide state and this window.
void TForm1::Button1Click(Fl_Widget*) {
    // The frames are read from the screen: the program's own windows (the mask editor) must not
    // stand in them.
    x11::raise_above_own_windows(*this, kFrameWait);
    run_film(*canvas_, *screen_, PrimaryMask, SecondaryMask, motion_amplitudes);
}
void TForm1::Button2Click(Fl_Widget*) { play_background_zoom(*canvas_); }
void TForm1::Button3Click(Fl_Widget*) { start_marking_afresh(*canvas_, PrimaryMask, marking); }
void TForm1::Button4Click(Fl_Widget*) { mark_at_mouse(*canvas_, *screen_, PrimaryMask); }
void TForm1::Button5Click(Fl_Widget*) { show_marks(*canvas_, PrimaryMask); }
void TForm1::Button6Click(Fl_Widget*) { redraw_picture(*canvas_); }
void TForm1::Button7Click(Fl_Widget*) { move_mask_cursor(*canvas_, marking, 1, 0); }
void TForm1::Button8Click(Fl_Widget*) { move_mask_cursor(*canvas_, marking, -1, 0); }
void TForm1::Button9Click(Fl_Widget*) { move_mask_cursor(*canvas_, marking, 38, 0); }
void TForm1::Button10Click(Fl_Widget*) { move_mask_cursor(*canvas_, marking, -38, 0); }
void TForm1::Button11Click(Fl_Widget*) { move_mask_cursor(*canvas_, marking, 0, 1); }
void TForm1::Button12Click(Fl_Widget*) { move_mask_cursor(*canvas_, marking, 0, -1); }
void TForm1::Button13Click(Fl_Widget*) { move_mask_cursor(*canvas_, marking, 0, 38); }
void TForm1::Button14Click(Fl_Widget*) { move_mask_cursor(*canvas_, marking, 0, -38); }
void TForm1::Button15Click(Fl_Widget*) { save_run_start(marking); }
void TForm1::Button16Click(Fl_Widget*) { set_run(marking, PrimaryMask, 1); }
void TForm1::Button17Click(Fl_Widget*) { set_run(marking, PrimaryMask, 0); }
void TForm1::Button18Click(Fl_Widget*) { save_primary_mask(PrimaryMask); }
void TForm1::Button19Click(Fl_Widget*) {
    load_scene(PrimaryMask, SecondaryMask, motion_amplitudes);
}
void TForm1::Button20Click(Fl_Widget*) { export_cutout(*canvas_, PrimaryMask); }
void TForm1::Button21Click(Fl_Widget*) { cursor_to_run_start(marking); }
void TForm1::Button22Click(Fl_Widget*) { cursor_to_run_end(marking); }
void TForm1::open_mask_editor(Fl_Widget*) {
    if (!mask_editor_) {
        mask_editor_ = std::make_unique<MaskEditorWindow>(guard_, PrimaryMask, SecondaryMask);
        // As wide as it is, for its toolbar; as tall as the whole picture needs.
        place_beside_this(*mask_editor_, mask_editor_->w(),
                          MaskEditorWindow::least_height_for_whole_picture());
    }
    mask_editor_->open();
}

void TForm1::export_video(Fl_Widget*) { open_export_dialog(false); }
void TForm1::export_captured_film(Fl_Widget*) { open_export_dialog(true); }

void TForm1::open_export_dialog(bool captured) {
    if (!export_dialog_) {
        export_dialog_ = std::make_unique<VideoExportDialog>(guard_);
        place_beside_this(*export_dialog_, export_dialog_->w(), export_dialog_->h());
    }
    export_dialog_->open(captured);
}

void TForm1::place_beside_this(Fl_Window& other, int least_width, int least_height) {
    const Rect main = x11::outer_bounds(*this);
    // The other window is not up yet: its frame is taken to be as wide as this one's.
    const x11::FrameExtents frame = x11::frame_extents(*this).value_or(x11::FrameExtents{});
    const int frame_width = frame.left + frame.right;
    const int frame_height = frame.top + frame.bottom;
    int sx = 0, sy = 0, sw = 0, sh = 0;
    Fl::screen_work_area(sx, sy, sw, sh, (main.left + main.right) / 2,
                         (main.top + main.bottom) / 2);
    const std::optional<Rect> outer =
        place_beside(main, Rect{sx, sy, sx + sw, sy + sh},
                     OuterSize{other.w() + frame_width, other.h() + frame_height},
                     OuterSize{least_width + frame_width, least_height + frame_height});
    // Without room anywhere it keeps its own place; a film raises this window above it.
    if (!outer) return;
    // A position is the client's own (static gravity), inside the frame.
    other.resize(outer->left + frame.left, outer->top + frame.top, outer->width() - frame_width,
                 outer->height() - frame_height);
}

}  // namespace vb
