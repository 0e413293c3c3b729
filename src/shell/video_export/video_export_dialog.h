#pragma once

#include <FL/Fl_Double_Window.H>

#include <memory>
#include <string>

#include "shell/command_guard.h"

class Fl_Box;
class Fl_Button;
class Fl_Check_Button;
class Fl_Choice;
class Fl_Input;
class Fl_Input_Choice;
class Fl_Progress;
class Fl_Round_Button;

namespace vb {

class ExportJob;

// "Exporter la vidéo": the clean film's options (its size, from a short list or typed, frames a
// second, length and trail) or the captured film's (its frame rate), the video's file with its
// format by its extension, then the video made on a thread of its own with a progress bar and
// "Annuler", and at the end the file's name and size with "Ouvrir le dossier".
//
// While a video is made the program's command guard is held: the windows answer, but the film,
// the mask commands and the editor's wait, and each one asked for brings this window to the
// front, saying why. Starting an export, choosing a file and showing the folder go through the
// guard like any command: they wait for a running command, and their failures show the program's
// message box over this window. Closing this window (its close box, Escape) while a video is
// made cancels it.
class VideoExportDialog : public Fl_Double_Window {
  public:
    // Its title, with the folder in use.
    static constexpr const char* kWhat = "Exporter la vidéo";

    explicit VideoExportDialog(CommandGuard& guard);
    ~VideoExportDialog() override;

    // Shows the window for the clean film or the captured one, or raises it; while a video is
    // made it only comes to the front. Runs inside a command of the main window.
    void open(bool captured);
    bool exporting() const { return static_cast<bool>(job_); }
    // Stops the video being made and waits until its thread has removed what it began.
    void cancel_and_wait();

    int handle(int event) override;

  private:
    void choose_film(bool captured);
    void choose_file();
    void start();
    void cancel();
    void show_folder();
    void close_request();
    void format_chosen();
    void output_typed();
    void offer_output();
    // Reads how far the video is; after its end, says how it ended and releases the guard.
    void check_job();
    static void check_job_again(void* dialog);
    // Each command asked for while a video is made.
    void command_refused();
    // The controls for a video being made or not.
    void show_exporting(bool exporting);
    bool run(const std::function<void()>& command);

    CommandGuard& guard_;
    std::unique_ptr<ExportJob> job_;
    std::string written_;  // the last video written, for "Ouvrir le dossier"
    std::string offered_;  // the file the dialog offered last
    bool cancelled_ = false;

    Fl_Round_Button* clean_ = nullptr;
    Fl_Round_Button* captured_ = nullptr;
    Fl_Input_Choice* size_ = nullptr;
    Fl_Input* fps_ = nullptr;
    Fl_Input* seconds_ = nullptr;
    Fl_Check_Button* trail_ = nullptr;
    Fl_Input* file_ = nullptr;
    Fl_Button* choose_ = nullptr;
    Fl_Choice* format_ = nullptr;
    Fl_Box* note_ = nullptr;
    Fl_Progress* progress_ = nullptr;
    Fl_Box* status_ = nullptr;
    Fl_Button* show_folder_ = nullptr;
    Fl_Button* close_ = nullptr;
    Fl_Button* export_ = nullptr;
    Fl_Button* cancel_ = nullptr;
};

}  // namespace vb
