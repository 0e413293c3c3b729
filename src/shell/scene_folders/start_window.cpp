/*
 * Builds a fixed-width window from top to bottom, with a running y that each row advances by its
 * own height, and sets the window's height from the final y. The buttons carry only an index;
 * their callbacks find the window again through the widget and look the index up in its own copies
 * of the choices and recent folders. Those vectors therefore have to keep their order and contents
 * for as long as the window lives.
 */
#include "shell/scene_folders/start_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/fl_draw.H>

#include <cstdint>
#include <utility>

#include "shell/scene_folders/scene_folder.h"

namespace vb {

namespace {

constexpr int kWidth = 480;
constexpr int kMargin = 14;
constexpr int kTextSize = 14;
constexpr int kSmallTextSize = 12;
constexpr int kButtonHeight = 28;
constexpr int kRecentHeight = 22;
constexpr int kGap = 8;

constexpr const char* kSentence =
    "varbodine1 fait un court film de vos images : des personnages découpés dans des photos se "
    "balancent sur un panneau tandis que la caméra tourne deux fois autour.";

// The height `text` takes wrapped in `width` at `size`.
int wrapped_height(const char* text, int width, int size) {
    // fl_measure uses the font currently set, so it must be the one the label is drawn in. A width
    // other than zero on entry makes it wrap at that width; it then overwrites both values with
    // the size found.
    fl_font(FL_HELVETICA, size);
    int w = width;
    int h = 0;
    fl_measure(text, w, h);
    return h;
}

}  // namespace

StartWindow::StartWindow(const std::vector<StartChoice>& choices,
                         const std::vector<std::string>& recent_folders,
                         std::function<void(const std::string&)> open_recent)
    : Fl_Window(kWidth, 100),
      choices_(choices),
      recent_folders_(recent_folders),
      open_recent_(std::move(open_recent)) {
    // Copied, since the title is a temporary string. The 100 given to Fl_Window as height is
    // provisional. The window's constructor has made it FLTK's current group, so widgets created
    // from here to end() become its children and are deleted with it.
    copy_label(title_with_folder(kTitle).c_str());
    const int inner = kWidth - 2 * kMargin;
    int y = kMargin;

    const int sentence_height = wrapped_height(kSentence, inner, kTextSize);
    // The box keeps the pointer it is given, which is fine for a constant; labels built at run
    // time below use copy_label instead.
    auto* sentence = new Fl_Box(kMargin, y, inner, sentence_height, kSentence);
    sentence->labelsize(kTextSize);
    sentence->align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
    y += sentence_height + kGap;

    const std::string here =
        "Le dossier " + shown_folder(current_folder()) + " ne contient pas de scène.";
    auto* where = new Fl_Box(kMargin, y, inner, kRecentHeight);
    where->copy_label(as_label(here).c_str());
    where->labelsize(kSmallTextSize);
    where->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
    y += kRecentHeight + kGap;

    for (std::size_t k = 0; k < choices_.size(); ++k) {
        auto* button = new Fl_Button(kMargin, y, inner, kButtonHeight);
        // Not passed through as_label, because the "&" in a choice's label is meant to set the
        // button's key.
        button->copy_label(choices_[k].label.c_str());
        button->labelsize(kTextSize);
        button->callback(
            [](Fl_Widget* w, void* index) {
                auto* window = static_cast<StartWindow*>(w->window());
                // The function being run is stored in the window, so it may hide the window but
                // must not delete it.
                window->choices_[reinterpret_cast<std::uintptr_t>(index)].run();
            },
            reinterpret_cast<void*>(static_cast<std::uintptr_t>(k)));
        y += kButtonHeight + kGap;
    }

    auto* heading = new Fl_Box(kMargin, y, inner, kRecentHeight, "Dossiers récents :");
    heading->labelsize(kTextSize);
    heading->labelfont(FL_HELVETICA_BOLD);
    heading->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    y += kRecentHeight;
    if (recent_folders_.empty()) {
        auto* none = new Fl_Box(kMargin, y, inner, kRecentHeight, "Aucun pour l'instant.");
        none->labelsize(kSmallTextSize);
        none->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
        y += kRecentHeight;
    }
    for (std::size_t k = 0; k < recent_folders_.size(); ++k) {
        auto* button = new Fl_Button(kMargin, y, inner, kRecentHeight);
        // Escaped, unlike the choices: a folder named "A&B" must show its "&" and not gain a
        // shortcut key.
        button->copy_label(as_label(shown_folder(recent_folders_[k])).c_str());
        button->labelsize(kSmallTextSize);
        button->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
        button->box(FL_FLAT_BOX);
        button->down_box(FL_DOWN_BOX);
        button->labelcolor(FL_BLUE);
        // Gives the full path where the label is abbreviated or clipped. FLTK keeps this pointer
        // without copying the text, so it has to point into the window's own vector, not into the
        // constructor's argument.
        button->tooltip(recent_folders_[k].c_str());
        button->callback(
            [](Fl_Widget* w, void* index) {
                auto* window = static_cast<StartWindow*>(w->window());
                // The callback receives a reference into the window's vector, valid only while the
                // window exists.
                window->open_recent_(
                    window->recent_folders_[reinterpret_cast<std::uintptr_t>(index)]);
            },
            reinterpret_cast<void*>(static_cast<std::uintptr_t>(k)));
        y += kRecentHeight;
    }
    y += kGap;

    // Shares its row with the close button: 480 - 2 × 14 = 452 wide inside the margins, less 100
    // for the button and 8 for the gap, leaves 344.
    note_ = new Fl_Box(kMargin, y, inner - 100 - kGap, kButtonHeight);
    note_->labelsize(kSmallTextSize);
    note_->labelcolor(FL_DARK_RED);
    note_->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP | FL_ALIGN_CLIP);
    auto* close = new Fl_Button(kWidth - kMargin - 100, y, 100, kButtonHeight, "&Fermer");
    close->labelsize(kTextSize);
    close->callback([](Fl_Widget* w, void*) { w->window()->hide(); });
    y += kButtonHeight + kMargin;
    end();
    // With two choices and no recent folder, y comes to the sentence's height plus 218. An
    // Fl_Window has no resizable child unless one is set, so the widgets keep their places.
    size(kWidth, y);
}

void StartWindow::note(const std::string& text) { note_->copy_label(as_label(text).c_str()); }

}  // namespace vb
