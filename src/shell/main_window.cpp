#include "shell/main_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Menu_Item.H>

#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>
#include <vector>

#include "demo_scene.h"
#include "film/film.h"
#include "masks/scene_loading.h"
#include "masks/scene_state.h"
#include "platform/app_error.h"
#include "platform/x11/input_queue.h"
#include "platform/x11/window_canvas.h"
#include "platform/x11/window_frame.h"
#include "platform/x11/x_screen.h"
#include "shell/button_places.h"
#include "shell/form_widgets.h"
#include "shell/mask_editor_window/mask_editor_window.h"
#include "shell/message_box.h"
#include "shell/new_scene_dialog/new_scene_dialog.h"
#include "shell/scene_folders/folder_chooser.h"
#include "shell/scene_folders/recent_folders.h"
#include "shell/scene_folders/scene_folder.h"
#include "shell/scene_folders/start_window.h"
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

constexpr const char* kNoRecentFolder = "Aucun dossier récent";

// A folder as a menu line shows it.
std::string menu_label(const std::string& folder) { return as_label(shown_folder(folder)); }

RecentFolders recent_folders() { return RecentFolders(recent_folders_file(), std::cerr); }

}  // namespace

TForm1::TForm1(std::string application_title)
    : Fl_Window(kLeft, kTop, kWidth, kHeight, "varbodine1"), guard_(std::move(application_title)) {
    color(FL_BACKGROUND_COLOR);
    labelsize(kFontHeight);

    // The popup menu comes first: FLTK offers a click to the last child first, so the buttons
    // and the scroll bar keep their clicks and the menu takes only what lands on the background.
    menu_ = new FormMenu(0, 0, kWidth, kHeight);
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
    const auto run_row = [](Fl_Widget* menu, void* row) {
        // FLTK would open the menu next time with this line under the pointer; it opens with its
        // first line there, always.
        static_cast<Fl_Menu_Button*>(menu)->value(static_cast<const Fl_Menu_Item*>(nullptr));
        auto* form = static_cast<TForm1*>(menu->window());
        form->run(static_cast<const MainCommand*>(row)->handler, menu);
    };
    std::vector<Fl_Menu_Item> items;
    for (const MainCommand& command : kMainCommands) {
        Fl_Menu_Item item{};
        item.text = command.menu;
        item.shortcut_ = command.shortcut;
        item.callback_ = run_row;
        // FLTK hands the row back to the callback; it only ever reads it.
        item.user_data_ = const_cast<MainCommand*>(&command);
        item.flags = command.divider_after ? FL_MENU_DIVIDER : 0;
        item.labelsize_ = kFontHeight;
        if (!command.lists_recent_folders) {
            items.push_back(item);
            continue;
        }
        // A submenu of as many lines as there can be recent folders, those unused hidden, and a
        // line in their place when there is none; its shortcut still runs the row.
        item.flags |= FL_SUBMENU;
        items.push_back(item);
        first_recent_line_ = static_cast<int>(items.size());
        for (std::size_t k = 0; k <= kMostRecentFolders; ++k) {
            Fl_Menu_Item line{};
            line.text = k < kMostRecentFolders ? "" : kNoRecentFolder;
            line.flags = k < kMostRecentFolders ? FL_MENU_INVISIBLE : FL_MENU_INACTIVE;
            line.labelsize_ = kFontHeight;
            line.callback_ = [](Fl_Widget* menu, void* index) {
                static_cast<Fl_Menu_Button*>(menu)->value(
                    static_cast<const Fl_Menu_Item*>(nullptr));
                auto* form = static_cast<TForm1*>(menu->window());
                const auto k = static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(index));
                // The lines show the list as it is.
                const std::string folder = form->recent_folders_.at(k);
                form->run([form, &folder] { form->open_recent_folder(folder); });
            };
            line.user_data_ = reinterpret_cast<void*>(static_cast<std::uintptr_t>(k));
            items.push_back(line);
        }
        items.push_back(Fl_Menu_Item{});
    }
    items.push_back(Fl_Menu_Item{});
    menu_->copy(items.data());
    // Read when the menu opens, not at start: a start from a terminal touches no other file.
    menu_->before_popup([this] { refresh_recent_folders(); });
}

void TForm1::refresh_recent_folders() {
    recent_folders_ = recent_folders().read();
    show_recent_folders_in_menu();
}

void TForm1::show_recent_folders_in_menu() {
    if (first_recent_line_ < 0) return;
    for (std::size_t k = 0; k < kMostRecentFolders; ++k) {
        const int line = first_recent_line_ + static_cast<int>(k);
        // The menu keeps the pointer of a label it is given (it owns only its lines).
        recent_labels_[k] = k < recent_folders_.size() ? menu_label(recent_folders_[k]) : "";
        menu_->replace(line, recent_labels_[k].c_str());
        menu_->mode(line, k < recent_folders_.size() ? 0 : FL_MENU_INVISIBLE);
    }
    const int placeholder = first_recent_line_ + static_cast<int>(kMostRecentFolders);
    menu_->mode(placeholder, recent_folders_.empty() ? FL_MENU_INACTIVE : FL_MENU_INVISIBLE);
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
    run([&] { (this->*handler)(sender); });
}

void TForm1::run(const std::function<void()>& command, Fl_Window* owner) {
    const bool ran = guard_.run(owner ? *owner : *this, [&] {
        // Pending repaints (the button just released, the place of a menu that just closed)
        // happen now, not after the command over what it drew; during the command nothing
        // returns to the event loop, so nothing repaints.
        x11::repaint_exposed_parts(*this);
        if (mask_editor_) mask_editor_->before_outside_command();
        command();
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
    if (start_window_) start_window_->hide();
    if (export_dialog_) export_dialog_->hide();
    hide();
}

bool TForm1::open_scene_folder(const std::string& folder) {
    if (guard_.running()) return enter_scene_folder_in_command(folder);
    bool opened = false;
    run([&] { opened = enter_scene_folder_in_command(folder); });
    return opened;
}

bool TForm1::enter_scene_folder_in_command(const std::string& folder) {
    if (mask_editor_) {
        try {
            if (!mask_editor_->ask_about_unsaved_changes()) return false;
        } catch (...) {
            show_error_box(guard_.application_title(),
                           message_box_text(failure_message(std::current_exception())),
                           *mask_editor_);
            return false;
        }
    }
    std::string entered;
    try {
        entered = enter_scene_folder(folder);
    } catch (const FolderNotEntered& failure) {
        show_error_box(guard_.application_title(),
                       message_box_text(folder_not_entered_message(failure)), *this);
        return false;
    }
    // The editor's history and title are the old folder's: a new one is made when asked for.
    if (mask_editor_) {
        mask_editor_->hide();
        Fl::delete_widget(mask_editor_.release());
    }
    // As at start: nothing loaded, the cursor at its origin, the window bare.
    PrimaryMask = MaskGrid();
    SecondaryMask = MaskGrid();
    motion_amplitudes = MotionAmplitudes{};
    marking = MarkingState{};
    redraw();
    recent_folders_ = recent_folders().add(entered);
    show_recent_folders_in_menu();
    // Its work is done.
    if (start_window_) start_window_->hide();
    return true;
}

void TForm1::choose_scene_folder(Fl_Widget*) {
    const std::optional<std::string> folder =
        choose_folder(title_with_folder("Ouvrir un dossier de scène"), current_folder());
    if (folder) enter_scene_folder_in_command(*folder);
}

void TForm1::show_start_window() {
    recent_folders_ = recent_folders().read();
    show_recent_folders_in_menu();
    const std::vector<StartChoice> choices = {
        {"&Ouvrir un dossier de scène…",
         [this] { run([this] { choose_scene_folder(nullptr); }, &dialog_owner()); }},
        {"&Nouvelle scène depuis des photos…",
         [this] { run([this] { new_scene_from_photos(nullptr); }, &dialog_owner()); }},
        {"Écrire la scène de &démonstration dans un dossier…",
         [this] { run([this] { write_demo_scene_into_folder(); }, &dialog_owner()); }},
    };
    start_window_ =
        std::make_unique<StartWindow>(choices, recent_folders_, [this](const std::string& folder) {
            run([this, &folder] { open_recent_folder(folder); }, &dialog_owner());
        });
    centre_on(*start_window_, *this);
    // A window of its own, not one kept above this one by the window manager: a film raises this
    // window above the program's others, which stay out of its frames.
    start_window_->show();
}

Fl_Window& TForm1::dialog_owner() {
    if (start_window_ && start_window_->shown()) return *start_window_;
    return *this;
}

void TForm1::write_demo_scene_into_folder() {
    const std::optional<std::string> folder =
        choose_folder(title_with_folder("Dossier pour la scène de démonstration"), current_folder(),
                      FolderChoice::kExistingOrNew);
    if (!folder) return;
    const std::vector<std::string> present = scene_files_in(*folder);
    if (!present.empty()) {
        const std::string question = "Le dossier " + shown_folder(*folder) +
                                     " contient déjà des fichiers de scène (" + present.front() +
                                     (present.size() > 1 ? "…" : "") +
                                     "). Les remplacer par ceux de la démonstration ?";
        if (ask_question(title_with_folder("Scène de démonstration"), question,
                         {"Annuler", "Remplacer"}, dialog_owner()) != 1)
            return;
    }
    // A new folder's name may have been typed into the chooser.
    std::error_code error;
    std::filesystem::create_directories(*folder, error);
    if (error) throw AppError("Impossible de créer le dossier " + *folder);
    demo::write_demo_scene(*folder);
    enter_scene_folder_in_command(*folder);
}

void TForm1::show_recent_folders(Fl_Widget*) {
    refresh_recent_folders();
    std::vector<std::string> labels;
    for (const std::string& folder : recent_folders_) labels.push_back(menu_label(folder));
    std::vector<Fl_Menu_Item> items;
    for (const std::string& label : labels) {
        Fl_Menu_Item item{};
        item.text = label.c_str();
        item.labelsize_ = kFontHeight;
        items.push_back(item);
    }
    if (items.empty()) {
        Fl_Menu_Item none{};
        none.text = kNoRecentFolder;
        none.flags = FL_MENU_INACTIVE;
        none.labelsize_ = kFontHeight;
        items.push_back(none);
    }
    items.push_back(Fl_Menu_Item{});
    const Fl_Menu_Item* chosen = items.front().popup(Fl::event_x(), Fl::event_y());
    if (chosen != nullptr && chosen->active())
        open_recent_folder(recent_folders_.at(static_cast<std::size_t>(chosen - items.data())));
}

void TForm1::open_recent_folder(std::string folder) {
    if (!is_folder(folder)) {
        recent_folders_ = recent_folders().forget(folder);
        show_recent_folders_in_menu();
        if (start_window_ && start_window_->shown())
            start_window_->note("Le dossier " + shown_folder(folder) +
                                " n'existe plus : il quitte les dossiers récents.");
        return;
    }
    enter_scene_folder_in_command(folder);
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
void TForm1::new_scene_from_photos(Fl_Widget*) {
    // Settled before the scene is made: going back then leaves no new scene behind.
    if (mask_editor_ && !mask_editor_->ask_about_unsaved_changes()) return;
    NewSceneDialog dialog(guard_.application_title(), current_folder());
    const std::optional<std::string> folder = dialog.run(dialog_owner());
    if (!folder || !open_scene_folder(*folder)) return;
    Button19Click(nullptr);
    open_mask_editor(nullptr);
    // The first figure ("tresbellenueblonde.bmp") is the secondary mask's.
    mask_editor_->open_on_front_of(editor::GridChoice::kSecondary);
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
