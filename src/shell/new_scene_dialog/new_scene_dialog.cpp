/*
 * Lets the user pick pictures, a kind of mask and a folder, then makes a scene of them on a
 * background thread while the modal window shows how far it is. run() drives it: each turn of its
 * loop waits for an event, a wake from a thread or the next tenth of a second, then look_at_work()
 * takes in what the threads left. The widgets themselves hold the choices, and choices() reads
 * them afresh. making_ is set from start_making() to finish_making(), and blocks cancelling and a
 * second start meanwhile. made_, set on success, is what run() returns.
 */
#include "shell/new_scene_dialog/new_scene_dialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Color_Chooser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Spinner.H>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <new>
#include <sstream>

#include "platform/app_error.h"
#include "platform/x11/input_queue.h"
#include "scene_import/import_error.h"
#include "shell/message_box.h"
#include "shell/new_scene_dialog/picture_chooser.h"
#include "shell/new_scene_dialog/picture_row.h"
#include "shell/scene_folders/folder_chooser.h"
#include "shell/scene_folders/scene_folder.h"

namespace vb {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using scene_import::ImportProgress;
using scene_import::MaskSource;

constexpr int kWidth = 700;
constexpr int kMargin = 10;
constexpr int kRowGap = 6;
constexpr int kLabelWidth = 190;  // the labels left of the controls below the pictures
constexpr int kControlHeight = 25;
constexpr int kButtonWidth = 140;
constexpr int kTextSize = 13;
// How long the progress line waits, at most, for the next tenth of a second it shows once the
// scene maker has started `started` ago: until just past that tenth.
double until_next_tenth(Clock::time_point started) {
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    // At 1.234 s this gives 1.3 - 1.234 + 0.002 = 0.068 s. The 2 ms keep the result above zero, so
    // the loop in run() does not spin on a tenth just reached.
    return (std::floor(seconds * 10) + 1) / 10 - seconds + 0.002;
}

// The lines of the mask choice, in order, with the scene maker's default first.
struct MaskLine {
    const char* text;
    MaskSource::Kind kind;
};
// choices() indexes this array with the value of the Fl_Choice, so each text must make exactly one
// menu item: a "/" or "|" in it would make Fl_Choice::add() split it and shift the indices.
constexpr MaskLine kMaskLines[] = {
    {"Selon l'image : transparence, sinon découpage automatique", MaskSource::Kind::kUnset},
    {"Découpage automatique", MaskSource::Kind::kAuto},
    {"Transparence de l'image", MaskSource::Kind::kAlpha},
    {"Couleur de fond unie", MaskSource::Kind::kKey},
    {"Aucun : les masques restent tels quels", MaskSource::Kind::kNone},
};

// Fl::get_color() resolves both an index into FLTK's palette and a colour made by fl_rgb_color().
Color color_of(Fl_Color c) {
    unsigned char r = 0, g = 0, b = 0;
    Fl::get_color(c, r, g, b);
    return rgb(r, g, b);
}

std::string file_name_of(const std::string& path) { return fs::path(path).filename().string(); }

std::string step_text(const ImportProgress& progress) {
    switch (progress.step) {
        case ImportProgress::Step::kReading:
            return "Lecture de " + file_name_of(progress.file) + "…";
        case ImportProgress::Step::kMasking:
            return "Masque de " + file_name_of(progress.file) + "…";
        case ImportProgress::Step::kWriting:
            return "Écriture des fichiers de la scène…";
        case ImportProgress::Step::kDone:
            return "La scène est faite.";
    }
    // Reached only by a value outside the enumerators above.
    return "";
}

// What the progress line says before the scene is made: what to choose, or what becomes of the
// folder.
const char* status_text(FolderState state, const NewSceneChoices& choices) {
    // Tested before `state`, so an empty field asks for a folder whatever folder_state() says of
    // an empty path.
    if (choices.folder.empty()) return "Choisissez les images et le dossier de la scène.";
    switch (state) {
        case FolderState::kMissing:
            return "Le dossier sera créé.";
        case FolderState::kEmpty:
            return "La scène sera faite dans ce dossier vide.";
        case FolderState::kScene:
            // This only words the situation: whether the making may start is decided by
            // choices_problem() in start_making().
            return choices.replace ? "Les fichiers de la scène qui s'y trouve seront remplacés."
                                   : "Ce dossier contient une scène : cochez « Remplacer » pour "
                                     "la remplacer.";
        case FolderState::kOther:
            return "Ce dossier contient d'autres fichiers : choisissez un dossier nouveau ou vide.";
        case FolderState::kNotAFolder:
            return "C'est un fichier, pas un dossier.";
    }
    return "";
}

}  // namespace

// One run of the scene maker. It lives on the heap, so the references its thread holds stay good
// when finish_making() moves the pointer. Members are destroyed in reverse order, so `work` joins
// its thread before the request and the progress go.
struct NewSceneDialog::Making {
    explicit Making(scene_import::SceneRequest r) : request(std::move(r)) {}
    scene_import::SceneRequest request;
    LatestValue<ImportProgress> progress;
    Clock::time_point started = Clock::now();
    // Last: its thread uses the rest.
    std::unique_ptr<BackgroundWork<std::string>> work;
};

// Lays the controls out from top to bottom; the height of 100 is provisional until the last row is
// placed. The callbacks capture nothing and find the dialog through window(), so the controls must
// stay inside this window with no other window between.
NewSceneDialog::NewSceneDialog(std::string message_title, std::string start)
    : Fl_Double_Window(kWidth, 100),
      message_title_(std::move(message_title)),
      start_(std::move(start)) {
    // A top-level window (FLTK's constructor of a window without a position makes one) whose
    // children follow, until end().
    copy_label(title_with_folder(kWhat).c_str());
    // The choices, made inactive together while the scene is made.
    choices_group_ = new Fl_Group(0, 0, kWidth, 0);
    // Its height once its children are in: they stay where they are put.
    choices_group_->resizable(nullptr);
    // A box of its own, so that its labels outside their widgets are drawn again on a clean
    // ground when it turns inactive.
    choices_group_->box(FL_FLAT_BOX);
    // The top of the next row, moved down after each one; its last value is the window's height.
    int y = kMargin;
    for (int i = 0; i < kPictureRoles; ++i) {
        rows_[i] = new PictureRow(kMargin, y, kWidth - 2 * kMargin, PictureRole(i));
        // The row travels as the callback's user data. It is kept in rows_ at the index of its
        // role, which set_picture() and choices() rely on.
        rows_[i]->chooser_button().callback(
            [](Fl_Widget* button, void* row) {
                static_cast<NewSceneDialog*>(button->window())
                    ->choose_picture(*static_cast<PictureRow*>(row));
            },
            rows_[i]);
        y += PictureRow::kHeight + kRowGap;
    }
    const int controls_x = kMargin + kLabelWidth;
    // From 200 to 690: 490 wide, with the labels drawn in the 190 to the left.
    const int controls_w = kWidth - kMargin - controls_x;

    mask_kind_ =
        new Fl_Choice(controls_x, y, controls_w, kControlHeight, "Masques des personnages :");
    for (const MaskLine& line : kMaskLines) mask_kind_->add(line.text);
    mask_kind_->value(0);
    mask_kind_->callback(
        [](Fl_Widget* w, void*) { static_cast<NewSceneDialog*>(w->window())->choices_changed(); });
    y += kControlHeight + 5;

    key_color_ = new Fl_Button(controls_x, y, 60, kControlHeight, "Couleur du fond :");
    key_color_->align(FL_ALIGN_LEFT);
    key_color_->box(FL_DOWN_BOX);
    // The button's own colour is where the key colour is kept: choose_key_color() changes it and
    // choices() reads it.
    key_color_->color(fl_rgb_color(0, 255, 0));
    key_color_->tooltip("Choisir la couleur du fond à laisser hors des masques");
    key_color_->callback(
        [](Fl_Widget* w, void*) { static_cast<NewSceneDialog*>(w->window())->choose_key_color(); });
    // Starts at 360, which leaves 100 after the colour button, ending at 260, for the label.
    tolerance_ = new Fl_Spinner(controls_x + 160, y, 70, kControlHeight, "Tolérance :");
    tolerance_->range(0, 255);
    tolerance_->step(1);
    tolerance_->value(MaskSource::kDefaultTolerance);
    tolerance_->tooltip(
        "Écart de rouge, de vert ou de bleu au-delà duquel un point n'est plus du fond");
    y += kControlHeight + 10;

    constexpr int kReplaceWidth = 105;
    constexpr int kChooseWidth = 90;
    // 490 - 90 - 105 - 10 = 285 wide: the field ends at 485, the chooser button runs from 490 to
    // 580 and the check box from 585 to 690.
    folder_ = new Fl_Input(controls_x, y, controls_w - kChooseWidth - kReplaceWidth - 10,
                           kControlHeight, "Dossier de la scène :");
    // At each change of the text, not just on leaving the field, so the status line and the
    // "Remplacer" box follow the typing.
    folder_->when(FL_WHEN_CHANGED);
    folder_->callback(
        [](Fl_Widget* w, void*) { static_cast<NewSceneDialog*>(w->window())->choices_changed(); });
    choose_folder_ =
        new Fl_Button(folder_->x() + folder_->w() + 5, y, kChooseWidth, kControlHeight, "Choisir…");
    choose_folder_->callback(
        [](Fl_Widget* w, void*) { static_cast<NewSceneDialog*>(w->window())->choose_folder(); });
    replace_ = new Fl_Check_Button(kWidth - kMargin - kReplaceWidth, y, kReplaceWidth,
                                   kControlHeight, "Remplacer");
    replace_->tooltip(
        "Remplacer les fichiers de la scène qui s'y trouve par ceux des images choisies");
    replace_->callback(
        [](Fl_Widget* w, void*) { static_cast<NewSceneDialog*>(w->window())->choices_changed(); });
    y += kControlHeight + 10;

    // What follows belongs to the window itself, so the progress bar stays active while
    // set_choosing() turns the group inactive.
    choices_group_->end();
    choices_group_->size(kWidth, y);

    progress_ = new Fl_Progress(kMargin, y, kWidth - 2 * kMargin, 22);
    progress_->selection_color(FL_SELECTION_COLOR);
    progress_->labelcolor(FL_FOREGROUND_COLOR);
    progress_->minimum(0);
    // A placeholder range: start_making() sets the maximum to the number of steps of the request.
    progress_->maximum(1);
    progress_->value(0);
    y += 22 + 10;

    make_ = new Fl_Return_Button(kWidth - kMargin - kButtonWidth, y, kButtonWidth,
                                 kControlHeight + 2, "Créer la scène");
    make_->callback(
        [](Fl_Widget* w, void*) { static_cast<NewSceneDialog*>(w->window())->start_making(); });
    cancel_ = new Fl_Button(kWidth - 2 * kMargin - 2 * kButtonWidth, y, kButtonWidth,
                            kControlHeight + 2, "Annuler");
    cancel_->callback(
        [](Fl_Widget* w, void*) { static_cast<NewSceneDialog*>(w->window())->cancel(); });
    y += kControlHeight + 2 + kMargin;

    // The casts give the list one element type, as the pointers are of different classes.
    for (Fl_Widget* w : {static_cast<Fl_Widget*>(mask_kind_), static_cast<Fl_Widget*>(key_color_),
                         static_cast<Fl_Widget*>(tolerance_), static_cast<Fl_Widget*>(folder_),
                         static_cast<Fl_Widget*>(choose_folder_), static_cast<Fl_Widget*>(replace_),
                         static_cast<Fl_Widget*>(make_), static_cast<Fl_Widget*>(cancel_)})
        w->labelsize(kTextSize);
    progress_->labelsize(kTextSize);
    mask_kind_->textsize(kTextSize);
    folder_->textsize(kTextSize);
    tolerance_->textsize(kTextSize);
    end();
    // Of a fixed size, known once its controls are in.
    resizable(nullptr);
    size(kWidth, y);
    set_modal();

    // Escape and the close box: the dialog closes unless the scene is being made.
    callback([](Fl_Widget* w, void*) { static_cast<NewSceneDialog*>(w)->cancel(); });
    // Last, as it reads the widgets made above. With the first mask line chosen and no folder, it
    // turns the key colour and the tolerance inactive and asks for the pictures and the folder.
    choices_changed();
}

// Defined here, where Making is complete, as deleting it through making_ requires. A scene still
// being made is waited for.
NewSceneDialog::~NewSceneDialog() = default;

NewSceneChoices NewSceneDialog::choices() const {
    NewSceneChoices choices;
    for (int i = 0; i < kPictureRoles; ++i) choices.pictures[i] = rows_[i]->file();
    choices.mask.kind = kMaskLines[mask_kind_->value()].kind;
    // The colour and the tolerance are filled in for every kind of mask, also when their controls
    // are inactive.
    choices.mask.key = color_of(key_color_->color());
    choices.mask.tolerance = static_cast<int>(tolerance_->value());
    choices.folder = folder_->value();
    choices.replace = replace_->value() != 0;
    return choices;
}

std::optional<std::string> NewSceneDialog::run(Fl_Window& owner) {
    // Before show(), as centre_on() takes a window not shown yet.
    centre_on(*this, owner);
    show();
    const x11::InputOnlyFor only_for_the_dialog(*this);
    while (shown()) {
        // Without a scene in the making nothing has to tick, so the wait is endless in practice;
        // Fl::awake() from a thread still ends it.
        Fl::wait(making_ ? until_next_tenth(making_->started) : 1e20);
        look_at_work();
    }
    return made_;
}

int NewSceneDialog::handle(int event) {
    // Return is "Créer la scène" wherever the focus is: FLTK's groups would take it to move the
    // focus on.
    if ((event == FL_KEYBOARD || event == FL_SHORTCUT) &&
        (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter)) {
        // active_r() also looks at the parents. While the button is inactive, Return does nothing
        // but is still taken, so it never reaches the focused control.
        if (make_->active_r()) make_->do_callback();
        return 1;
    }
    return Fl_Double_Window::handle(event);
}

void NewSceneDialog::set_picture(PictureRole role, const std::string& file) {
    rows_[int(role)]->set_file(file);
    // Setting a value from code runs no widget callback, so the dependent controls and the status
    // line are refreshed by hand.
    choices_changed();
}

void NewSceneDialog::set_folder(const std::string& folder) {
    folder_->value(folder.c_str());
    choices_changed();
}

void NewSceneDialog::choose_picture(PictureRow& row) {
    // Opens beside the picture the row already has, else in the folder of the last picture chosen
    // in any row.
    const std::string start =
        row.file().empty() ? start_ : fs::path(row.file()).parent_path().string();
    const std::optional<std::string> file = run_chooser([&] {
        return choose_picture_file(
            title_with_folder(std::string("Choisir l'image : ") + role_text(row.role()).title),
            start);
    });
    // Cancelled or failed: the row, start_ and the folder stay as they were.
    if (!file) return;
    row.set_file(*file);
    start_ = fs::path(*file).parent_path().string();
    // Proposes a folder only while the field is empty, so a path typed or chosen earlier is kept.
    if (*folder_->value() == '\0') folder_->value(new_folder_beside(*file).c_str());
    choices_changed();
}

void NewSceneDialog::choose_folder() {
    const std::string start = *folder_->value() == '\0' ? start_ : folder_->value();
    const std::optional<std::string> folder = run_chooser([&] {
        // The qualifier is needed: inside the class the plain name finds this method, not the
        // function.
        return vb::choose_folder(title_with_folder("Dossier de la scène"), start,
                                 FolderChoice::kExistingOrNew);
    });
    if (!folder) return;
    folder_->value(folder->c_str());
    choices_changed();
}

// Runs a chooser and turns an exception into a message box and an empty answer, so the callers
// handle a failure as a cancel and nothing is thrown through FLTK's callbacks.
std::optional<std::string> NewSceneDialog::run_chooser(
    const std::function<std::optional<std::string>()>& chooser) {
    try {
        return chooser();
    } catch (...) {
        show_error_box(message_title_, message_box_text(failure_message(std::current_exception())),
                       *this);
        return std::nullopt;
    }
}

void NewSceneDialog::choose_key_color() {
    unsigned char r = 0, g = 0, b = 0;
    Fl::get_color(key_color_->color(), r, g, b);
    // Returns 0 on cancel; otherwise r, g and b hold the new colour. Mode 1 shows the channels as
    // bytes, 0 to 255.
    if (fl_color_chooser("Couleur du fond", r, g, b, 1) == 0) return;
    key_color_->color(fl_rgb_color(r, g, b));
    key_color_->redraw();
}

void NewSceneDialog::choices_changed() {
    const NewSceneChoices now = choices();
    const bool key = now.mask.kind == MaskSource::Kind::kKey;
    for (Fl_Widget* w : {static_cast<Fl_Widget*>(key_color_), static_cast<Fl_Widget*>(tolerance_)})
        key ? w->activate() : w->deactivate();
    const FolderState state = folder_state(now.folder);
    // An inactive box keeps its tick, which is there again when the folder is once more one with a
    // scene.
    state == FolderState::kScene ? replace_->activate() : replace_->deactivate();
    // During the making the line belongs to show_progress().
    if (!making_) show_status(status_text(state, now));
}

void NewSceneDialog::set_choosing(bool choosing) {
    for (Fl_Widget* w : {static_cast<Fl_Widget*>(choices_group_), static_cast<Fl_Widget*>(make_),
                         static_cast<Fl_Widget*>(cancel_)})
        choosing ? w->activate() : w->deactivate();
    // Looks at the folder again, since an attempt that failed may have changed what is in it.
    if (choosing) choices_changed();
}

void NewSceneDialog::start_making() {
    if (making_) return;
    const NewSceneChoices now = choices();
    if (const std::string problem = choices_problem(now); !problem.empty()) {
        show_error_box(message_title_, problem, *this);
        return;
    }
    making_ = std::make_unique<Making>(scene_request(now));
    // The thread's lambdas hold this reference rather than making_, which finish_making() empties.
    Making& making = *making_;
    set_choosing(false);
    progress_->maximum(float(scene_import::steps_of(making.request)));
    // Shown before the thread starts, so that the line changes at once; no file is named yet.
    show_progress(ImportProgress{ImportProgress::Step::kReading, "", 0,
                                 scene_import::steps_of(making.request)});
    // Last, because the thread starts in this constructor. It touches the request and the
    // progress, never a widget.
    making.work = std::make_unique<BackgroundWork<std::string>>([&making] {
        std::ostringstream printout;
        scene_import::import_scene(making.request, printout, [&making](const ImportProgress& p) {
            // Steps that follow quickly overwrite each other, and the loop in run() shows the
            // latest when it wakes.
            making.progress.set(p);
            wake_window_thread();
        });
        return printout.str();
    });
}

void NewSceneDialog::look_at_work() {
    // Before the test of making_, so previews are also taken in while nothing is being made.
    for (PictureRow* row : rows_) row->take_preview();
    if (!making_) return;
    // get() leaves the value in place, so every turn shows the same step again with a later time,
    // which makes the clock run. It is empty until the first report.
    if (const std::optional<ImportProgress> progress = making_->progress.get())
        show_progress(*progress);
    // Must come last: finish_making() empties making_.
    if (making_->work->done()) finish_making();
}

void NewSceneDialog::show_progress(const ImportProgress& progress) {
    // Needs making_ to be set, as the time counts from its start.
    const double seconds = std::chrono::duration<double>(Clock::now() - making_->started).count();
    // Tenths of a second, with the French decimal comma.
    const long tenths = std::lround(seconds * 10);
    const std::string text = step_text(progress) + " " + std::to_string(tenths / 10) + "," +
                             std::to_string(tenths % 10) + " s";
    progress_->value(float(progress.done));
    show_status(text);
}

void NewSceneDialog::show_status(const std::string& text) {
    // Turns of the loop within the same tenth usually give the same text and need no redraw or
    // call of the watcher.
    if (text == progress_text_) return;
    progress_text_ = text;
    // label() keeps the pointer without copying, so the text must live in the member, and the
    // label is set again after each assignment.
    progress_->label(progress_text_.c_str());
    progress_->redraw();
    if (status_watcher_) status_watcher_(progress_text_);
}

void NewSceneDialog::finish_making() {
    // Emptied first, so that choices_changed() writes the status again and cancel() works while
    // the error box below runs its own event loop. The local keeps the request alive until the
    // end.
    const std::unique_ptr<Making> making = std::move(making_);
    std::string failure;
    try {
        // Joins the thread and throws the work's failure again here, on the window's thread. The
        // printout it returns is not used.
        making->work->take();
        made_ = making->request.folder;
    } catch (const scene_import::ImportError& error) {
        failure = std::string("La scène n'a pas été faite : ") + error.what();
    } catch (const std::bad_alloc&) {
        failure = kOutOfMemoryMessage;
    } catch (...) {
        failure = failure_message(std::current_exception());
    }
    // Hiding ends the loop in run(), which then returns the folder.
    if (made_) {
        hide();
        return;
    }
    progress_->value(0);
    set_choosing(true);
    // What was clicked or typed while it ran is dropped, as after a command.
    x11::drop_queued_input();
    show_error_box(message_title_, message_box_text(failure), *this);
}

void NewSceneDialog::cancel() {
    // Escape, the close box and the button all come here, and none of them stops a making under
    // way. Otherwise hiding ends run() with made_ still empty.
    if (making_) return;
    hide();
}

}  // namespace vb
