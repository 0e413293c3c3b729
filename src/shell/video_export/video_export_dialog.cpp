/*
 * Builds the export window and drives one video at a time from the user's fields to a finished
 * file. Starting turns the fields into a request, creates the job, holds the command guard and
 * arms a timer. That timer polls the job's status on the window's thread, so no widget is touched
 * from the working thread. When a reading finds the job over, the job is destroyed first, then the
 * guard is released, the controls come back and the result is shown. A non-null job_ is what marks
 * a video as being made, so it must be set and reset together with the guard.
 */
#include "shell/video_export/video_export_dialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Native_File_Chooser.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Round_Button.H>

#include <chrono>
#include <filesystem>
#include <optional>

#include "film_program/captured_film_opener.h"
#include "film_program/clean_film_opener.h"
#include "platform/app_error.h"
#include "shell/scene_folders/folder_chooser.h"
#include "shell/scene_folders/scene_folder.h"
#include "shell/video_export/export_fields.h"
#include "shell/video_export/export_job.h"
#include "shell/video_export/folder_opener.h"

namespace vb {

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 600;
constexpr int kHeight = 404;
constexpr int kMargin = 10;
// Labels are drawn to the left of their fields, so they have 190 pixels, from the margin at 10 to
// 200.
constexpr int kFieldLeft = 200;
constexpr int kRowHeight = 25;
constexpr int kButtonHeight = 27;
constexpr int kTextSize = 14;
constexpr int kNoteSize = 12;
// How often the progress is read: twenty times a second.
constexpr double kCheckPeriod = 0.05;
// The bar's own colour: a mid blue that stands out from the window's grey.
constexpr Fl_Color kBarColor = 0x3a6ea500;

constexpr const char* kCleanNote =
    "Le film net est dessiné à neuf à la taille de la vidéo, d'après les images et les masques "
    "enregistrés dans le dossier de la scène (Ctrl+S et « Enregistrer » d'abord).";
constexpr const char* kCapturedNote =
    "Les 101 images film0.bmp … imagesfilm100.bmp que « vision (2 tours) » a écrites dans le "
    "dossier de la scène, toutes de la même taille.";
constexpr int kCleanFps = 30;

std::string default_output(bool captured) {
    std::error_code error;
    const fs::path here = fs::current_path(error);
    const char* name =
        captured ? film_program::kCapturedVideoName : film_program::kDefaultVideoName;
    // Without a readable current folder the bare name is offered, which is then relative.
    return error ? std::string(name) : (here / name).string();
}

// Must be called between the window's construction and end(), since FLTK adds a new widget to the
// group that is open. The label's pointer is kept, not copied, so it has to be a literal or
// outlive the widget.
template <typename Widget>
Widget* field(int y, int width, const char* label) {
    auto* widget = new Widget(kFieldLeft, y, width, kRowHeight, label);
    widget->labelsize(kTextSize);
    widget->textsize(kTextSize);
    return widget;
}

Fl_Button* button(Fl_Button* made, const char* tooltip = nullptr) {
    made->labelsize(kTextSize);
    if (tooltip != nullptr) made->tooltip(tooltip);
    return made;
}

}  // namespace

VideoExportDialog::VideoExportDialog(CommandGuard& guard)
    : Fl_Double_Window(kWidth, kHeight), guard_(guard) {
    // y is advanced inside the argument lists as the rows are laid, so their order matters: 10,
    // 35, 72, 102, 132, 162, 199, 229, then 262 for the note, 304 for the bar and 330 for the
    // status.
    int y = kMargin;
    clean_ = new Fl_Round_Button(kMargin, y, kWidth - 2 * kMargin, kRowHeight,
                                 "Film &net : dessiné à la taille de la vidéo, sur le fond");
    captured_ = new Fl_Round_Button(kMargin, y += kRowHeight, kWidth - 2 * kMargin, kRowHeight,
                                    "Film ca&pturé : les 101 images de la fenêtre");
    for (Fl_Round_Button* b : {clean_, captured_}) {
        // Radio buttons of one group switch each other off, so exactly one film stays chosen.
        b->type(FL_RADIO_BUTTON);
        b->labelsize(kTextSize);
    }
    // FLTK callbacks are plain function pointers: the lambdas capture nothing and receive the
    // dialog as their void pointer.
    clean_->callback(
        [](Fl_Widget*, void* d) { static_cast<VideoExportDialog*>(d)->choose_film(false); }, this);
    captured_->callback(
        [](Fl_Widget*, void* d) { static_cast<VideoExportDialog*>(d)->choose_film(true); }, this);

    y += kRowHeight + 12;
    size_ = field<Fl_Input_Choice>(y, 160, "Taille (pixels) :");
    for (const char* offered : kOfferedSizes) size_->add(offered);
    size_->value(kOfferedSizes[1]);
    fps_ = field<Fl_Input>(y += kRowHeight + 5, 80, "&Images par seconde :");
    seconds_ = field<Fl_Input>(y += kRowHeight + 5, 80, "&Durée (secondes) :");
    seconds_->value("8");
    trail_ = new Fl_Check_Button(kFieldLeft, y += kRowHeight + 5, kWidth - kFieldLeft - kMargin,
                                 kRowHeight, "T&raînée : chaque image peinte sur la précédente");
    trail_->labelsize(kTextSize);

    y += kRowHeight + 12;
    // The field is 280 pixels wide and ends at 480, ten short of the "Choisir" button at 490.
    file_ = field<Fl_Input>(y, kWidth - kFieldLeft - 2 * kMargin - 100, "&Fichier :");
    // By default an input calls back only when it is left or validated; here each edit does, so
    // the format list follows the extension as it is typed.
    file_->when(FL_WHEN_CHANGED);
    file_->callback([](Fl_Widget*, void* d) { static_cast<VideoExportDialog*>(d)->output_typed(); },
                    this);
    choose_ = button(new Fl_Button(kWidth - kMargin - 100, y, 100, kRowHeight, "&Choisir…"),
                     "Choisir le fichier de la vidéo");
    choose_->callback(
        [](Fl_Widget*, void* d) {
            auto* dialog = static_cast<VideoExportDialog*>(d);
            // Going through run keeps an AppError from escaping into FLTK's event loop.
            dialog->run([dialog] { dialog->choose_file(); });
        },
        this);
    format_ = field<Fl_Choice>(y += kRowHeight + 5, 160, "For&mat :");
    // The menu is filled in the order of kExportFormats, so an entry's index is also the format's
    // index, which export_format_of and with_export_format rely on.
    for (const ExportFormat& format : kExportFormats) format_->add(format.name);
    format_->callback(
        [](Fl_Widget*, void* d) { static_cast<VideoExportDialog*>(d)->format_chosen(); }, this);

    note_ = new Fl_Box(kMargin, y += kRowHeight + 8, kWidth - 2 * kMargin, 36);
    note_->labelsize(kNoteSize);
    note_->align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);

    progress_ = new Fl_Progress(kMargin, y += 42, kWidth - 2 * kMargin, 22);
    progress_->color(FL_BACKGROUND2_COLOR);
    progress_->selection_color(kBarColor);
    status_ = new Fl_Box(kMargin, y += 26, kWidth - 2 * kMargin, 40);
    status_->labelsize(kTextSize);
    status_->align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);

    y = kHeight - kMargin - kButtonHeight;
    show_folder_ = button(new Fl_Button(kMargin, y, 170, kButtonHeight, "&Ouvrir le dossier"),
                          "Montrer le dossier de la vidéo dans le gestionnaire de fichiers");
    show_folder_->callback(
        [](Fl_Widget*, void* d) {
            auto* dialog = static_cast<VideoExportDialog*>(d);
            dialog->run([dialog] { dialog->show_folder(); });
        },
        this);
    // Needs no check for a running job: show_exporting hides this button while there is one.
    close_ = button(new Fl_Button(kWidth - 2 * kMargin - 210, y, 100, kButtonHeight, "Fermer"));
    close_->callback([](Fl_Widget*, void* d) { static_cast<VideoExportDialog*>(d)->hide(); }, this);
    export_ =
        button(new Fl_Return_Button(kWidth - kMargin - 110, y, 110, kButtonHeight, "&Exporter"),
               "Faire la vidéo (Entrée)");
    export_->callback(
        [](Fl_Widget*, void* d) {
            auto* dialog = static_cast<VideoExportDialog*>(d);
            dialog->run([dialog] { dialog->start(); });
        },
        this);
    // Takes the same place as "Exporter"; show_exporting shows one or the other.
    cancel_ = button(new Fl_Button(kWidth - kMargin - 110, y, 110, kButtonHeight, "&Annuler"),
                     "Arrêter la vidéo : rien n'est écrit (Échap)");
    // Called directly rather than through run: the guard is held while a video is made, so a
    // guarded cancel would itself be refused.
    cancel_->callback([](Fl_Widget*, void* d) { static_cast<VideoExportDialog*>(d)->cancel(); },
                      this);
    // Closes the group, or widgets created afterwards elsewhere would become children of this
    // window.
    end();

    // Escape cancels a video being made, or closes the window as its close box does (which
    // cancels a video being made too).
    callback([](Fl_Widget* w, void*) {
        auto* dialog = static_cast<VideoExportDialog*>(w);
        if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape && dialog->exporting())
            dialog->cancel();
        else
            dialog->close_request();
    });
    // Comes after all the widgets exist, because it writes to the note, the rate, the file and the
    // format.
    choose_film(false);
    show_exporting(false);
    progress_->hide();
    show_folder_->hide();
}

VideoExportDialog::~VideoExportDialog() {
    // The timer holds a raw pointer to this window and would fire on a destroyed object.
    Fl::remove_timeout(check_job_again, this);
    // Released only when this window's own job holds it. The job itself is stopped and joined
    // afterwards, when the members are destroyed.
    if (guard_.held() && job_) guard_.release();
}

void VideoExportDialog::open(bool captured) {
    if (!exporting()) {
        // The folder may have changed since it was last open.
        copy_label(title_with_folder(kWhat).c_str());
        // choose_film resets the frame rate, so it is called only on a change of film: reopening
        // for the same film keeps a rate the user typed.
        if (captured != (captured_->value() != 0))
            choose_film(captured);
        else
            offer_output();
        if (!written_.empty() || cancelled_) {
            // A new export begins with a clean slate below the options.
            written_.clear();
            cancelled_ = false;
            status_->label(nullptr);
            progress_->hide();
            show_folder_->hide();
        }
    }
    show();
}

// Also called by code and not only by a click, hence setonly, which turns the other button off. It
// must precede offer_output, which reads the chosen film from captured_.
void VideoExportDialog::choose_film(bool captured) {
    (captured ? captured_ : clean_)->setonly();
    for (Fl_Widget* clean_only : std::initializer_list<Fl_Widget*>{size_, seconds_, trail_}) {
        if (captured)
            clean_only->deactivate();
        else
            clean_only->activate();
    }
    note_->label(captured ? kCapturedNote : kCleanNote);
    fps_->value(std::to_string(captured ? film_program::kCapturedFps : kCleanFps).c_str());
    offer_output();
    // Setting a field's value from code does not call its callback, so the format list is brought
    // in line by hand.
    output_typed();
    redraw();
}

void VideoExportDialog::offer_output() {
    // A file left as it was offered follows the film and the folder in use; one the user chose
    // stays.
    const std::string now = file_->value();
    // For example, a name typed by the user differs from offered_ and survives a change of film,
    // while an untouched offer is replaced. An emptied field gets a new offer.
    if (!now.empty() && now != offered_) return;
    offered_ = default_output(captured_->value() != 0);
    file_->value(offered_.c_str());
}

void VideoExportDialog::output_typed() {
    const int format = export_format_of(file_->value());
    // An unknown or half-typed extension gives a negative index and leaves the last format
    // selected.
    if (format >= 0) format_->value(format);
}

void VideoExportDialog::format_chosen() {
    if (format_->value() < 0) return;
    // The choice is carried by the file's name alone: start passes no format, so the list and the
    // extension must agree.
    file_->value(with_export_format(file_->value(), format_->value()).c_str());
}

void VideoExportDialog::choose_file() {
    Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_SAVE_FILE);
    chooser.title("Enregistrer la vidéo");
    chooser.filter("MP4 (H.264)\t*.mp4\nWebM (VP9)\t*.webm\nGIF\t*.gif");
    // The format's index selects the filter, so the filters above must stay in the order of
    // kExportFormats. With nothing selected the index is -1, raised to 0.
    chooser.filter_value(std::max(0, format_->value()));
    chooser.options(Fl_Native_File_Chooser::SAVEAS_CONFIRM | Fl_Native_File_Chooser::NEW_FOLDER);
    const fs::path now(file_->value());
    std::error_code error;
    // A bare file name has no parent, so the chooser opens in the current folder.
    const fs::path folder = now.has_parent_path() ? now.parent_path() : fs::current_path(error);
    chooser.directory(folder.c_str());
    chooser.preset_file(now.filename().c_str());
    const std::optional<std::string> shown = show_chooser(chooser, "fichiers");
    if (!shown) return;
    std::string chosen = *shown;
    // A known extension in the chosen name wins; otherwise the name gets that of the format in the
    // list.
    if (export_format_of(chosen) < 0) chosen = with_export_format(chosen, format_->value());
    file_->value(chosen.c_str());
    output_typed();
}

void VideoExportDialog::start() {
    const ExportFields fields{captured_->value() != 0, size_->value(),       fps_->value(),
                              seconds_->value(),       trail_->value() != 0, file_->value()};
    // Built before anything changes: if it throws, the window keeps its earlier result and no job
    // exists.
    film_program::FilmRequest request = export_request(fields);
    // The folder in use, named in full in what the user reads.
    std::error_code error;
    if (const fs::path here = fs::current_path(error); !error) request.folder = here.string();
    job_ = std::make_unique<ExportJob>(request, fields.captured ? film_program::open_captured_film
                                                                : film_program::open_clean_film);
    // Held only once the job exists, so that a failure to build the request or start the thread
    // does not leave the guard held with no job to release it.
    guard_.hold([this] { command_refused(); });
    written_.clear();
    cancelled_ = false;
    progress_->minimum(0);
    // A provisional range that shows an empty bar until check_job sets the real number of frames.
    progress_->maximum(1);
    progress_->value(0);
    status_->label("Préparation…");
    show_exporting(true);
    Fl::add_timeout(kCheckPeriod, check_job_again, this);
}

void VideoExportDialog::cancel() {
    if (!job_) return;
    job_->stop();
    // Keeps check_job from replacing "Annulation…" with progress text, and tells open to clear the
    // old result.
    cancelled_ = true;
    cancel_->deactivate();
    status_->label("Annulation…");
    // Its end is seen at once rather than at the next reading.
    Fl::remove_timeout(check_job_again, this);
    // The earlier timer is removed first, or two chains of readings would run side by side. If the
    // job is still running at this one, readings go on at the usual period.
    Fl::add_timeout(0.01, check_job_again, this);
}

void VideoExportDialog::cancel_and_wait() {
    if (!job_) return;
    job_->stop();
    Fl::remove_timeout(check_job_again, this);
    // Blocks in the job's destructor until the thread has ended, which is why the timer is dropped
    // beforehand and the guard released only afterwards.
    job_.reset();
    guard_.release();
    cancelled_ = true;
    show_exporting(false);
    status_->label("Exportation annulée : rien n'a été écrit.");
}

void VideoExportDialog::check_job_again(void* dialog) {
    static_cast<VideoExportDialog*>(dialog)->check_job();
}

void VideoExportDialog::check_job() {
    if (!job_) return;
    const ExportJob::Report status = job_->report();
    if (status.state == ExportJob::State::kRunning) {
        const video::Progress& progress = status.progress;
        // As long as the total is 0, "Préparation…" stays in place.
        if (progress.frame_total > 0 && !cancelled_) {
            // Seconds since the last progress was heard: if a frame takes 1.5 s, this grows to 1.5
            // over the readings, so the time left moves between two frames.
            const double since =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - status.heard)
                    .count();
            progress_->maximum(static_cast<float>(progress.frame_total));
            progress_->value(static_cast<float>(progress.frames_done));
            // The text is a temporary, so it is copied; label() would keep only its pointer and
            // suits the literals used elsewhere.
            status_->copy_label(progress_text_fr(progress, since).c_str());
        }
        // Valid only inside a timeout's callback, which is where check_job is called from. It
        // counts from the previous deadline, so the readings do not drift.
        Fl::repeat_timeout(kCheckPeriod, check_job_again, this);
        return;
    }
    // Copied now because the request belongs to the job, destroyed on the next line. The wait
    // there is short, since setting the final state is the last thing its thread does.
    const std::string output = job_->request().output;
    job_.reset();
    // Must precede the switch: the failure case goes through the guard again with run.
    guard_.release();
    show_exporting(false);
    switch (status.state) {
        // Can also follow a cancel, when the film was finished before the stop was noticed; the
        // file is then announced as usual.
        case ExportJob::State::kWritten: {
            written_ = output;
            std::error_code error;
            // If the size cannot be read, the message simply leaves it out.
            const std::uintmax_t bytes = fs::file_size(output, error);
            const std::string text = "Vidéo enregistrée : " + fs::path(output).filename().string() +
                                     (error ? "" : " (" + file_size_text(bytes) + ")");
            status_->copy_label(text.c_str());
            // The last reading may have stopped short of the end, such as 236 frames of 240, so
            // the bar is filled here.
            progress_->value(progress_->maximum());
            show_folder_->show();
            break;
        }
        case ExportJob::State::kStopped:
            status_->label("Exportation annulée : rien n'a été écrit.");
            progress_->hide();
            break;
        case ExportJob::State::kFailed:
            status_->label("L'exportation a échoué : rien n'a été écrit.");
            progress_->hide();
            // Shown as any command's failure is.
            run([&] { throw AppError(status.failure); });
            break;
        case ExportJob::State::kRunning:
            break;
    }
}

void VideoExportDialog::command_refused() {
    show();
    status_->label(
        "Une vidéo est en cours : le film et les commandes des masques attendent qu'elle soit "
        "finie ou annulée.");
}

void VideoExportDialog::show_folder() {
    if (written_.empty()) return;
    std::error_code error;
    // A relative name such as "a.mp4" has an empty parent; made absolute, its parent is the
    // current folder.
    const fs::path video = fs::absolute(written_, error);
    show_folder_in_file_manager((error ? fs::path(written_) : video).parent_path().string());
}

void VideoExportDialog::close_request() {
    // The timer goes on while the window is hidden, so check_job still sees the job end and
    // releases the guard.
    if (exporting()) cancel();
    hide();
}

void VideoExportDialog::show_exporting(bool exporting) {
    for (Fl_Widget* option :
         std::initializer_list<Fl_Widget*>{clean_, captured_, fps_, file_, choose_, format_}) {
        if (exporting)
            option->deactivate();
        else
            option->activate();
    }
    // These three depend on the film as well: after a captured film's export they stay inactive,
    // while the options above come back.
    const bool captured = captured_->value() != 0;
    for (Fl_Widget* clean_only : std::initializer_list<Fl_Widget*>{size_, seconds_, trail_}) {
        if (exporting || captured)
            clean_only->deactivate();
        else
            clean_only->activate();
    }
    if (exporting) {
        progress_->show();
        show_folder_->hide();
        export_->hide();
        close_->hide();
        // cancel leaves the button inactive, so it is made usable again for each new video.
        cancel_->activate();
        cancel_->show();
        cancel_->take_focus();
    } else {
        cancel_->hide();
        export_->show();
        close_->show();
        // Where Return goes (the focus was on "Annuler", now hidden).
        export_->take_focus();
    }
    redraw();
}

bool VideoExportDialog::run(const std::function<void()>& command) {
    return guard_.run(*this, command);
}

int VideoExportDialog::handle(int event) {
    // The size's field is inside its list's group, whose label takes no shortcut: Alt+T, as
    // Alt and the underlined letter reach the other fields.
    if (event == FL_SHORTCUT && (Fl::event_state() & FL_ALT) && Fl::event_key() == 't' &&
        size_->active()) {
        // An inactive size field, for a captured film or during an export, lets the key through to
        // the base class instead.
        size_->input()->take_focus();
        return 1;
    }
    return Fl_Double_Window::handle(event);
}

}  // namespace vb
