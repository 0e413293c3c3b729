#pragma once

#include <FL/Fl_Double_Window.H>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "scene_import/scene_plan.h"
#include "shell/new_scene_dialog/background_work.h"
#include "shell/new_scene_dialog/scene_choices.h"

class Fl_Button;
class Fl_Check_Button;
class Fl_Choice;
class Fl_Group;
class Fl_Input;
class Fl_Progress;
class Fl_Return_Button;
class Fl_Spinner;
class Fl_Widget;

namespace vb {

class PictureRow;

// "Nouvelle scène depuis des photos…": the four pictures, how the masks are made and the folder,
// then the scene maker's library run on a thread of its own with a progress bar. Modal over the
// window that opened it; the scene maker's refusals show in the program's message box over it
// and leave it open to choose again.
class NewSceneDialog : public Fl_Double_Window {
  public:
    // Its title, with the program's name and the folder in use.
    static constexpr const char* kWhat = "Nouvelle scène depuis des photos";

    // `message_title` is the caption of the message boxes; `start` the folder the choosers open
    // in first.
    NewSceneDialog(std::string message_title, std::string start);
    ~NewSceneDialog() override;

    // Shows the dialog centred on `owner` until the scene is made (its folder is returned) or the
    // dialog is closed (nothing).
    std::optional<std::string> run(Fl_Window& owner);

    // The choices as the controls hold them.
    NewSceneChoices choices() const;

    // What a user does with the controls, for the benchmarks: a picture chosen, the folder
    // typed, "Créer la scène" pressed.
    void set_picture(PictureRole role, const std::string& file);
    void set_folder(const std::string& folder);
    void make_scene() { start_making(); }
    int handle(int event) override;

    // Called with the progress line's words each time they change.
    void on_status(std::function<void(const std::string&)> watcher) {
        status_watcher_ = std::move(watcher);
    }

  private:
    void choose_picture(PictureRow& row);
    void choose_folder();
    // A chooser's answer; its failure shown in the program's message box over the dialog.
    std::optional<std::string> run_chooser(
        const std::function<std::optional<std::string>()>& chooser);
    void choose_key_color();
    void choices_changed();
    // The controls active to choose (inactive while the scene is being made).
    void set_choosing(bool choosing);
    void start_making();
    // After each turn of the event loop: previews read, the progress, the end of the making.
    void look_at_work();
    void show_progress(const scene_import::ImportProgress& progress);
    // The progress line's words, drawn again only when they change.
    void show_status(const std::string& text);
    void finish_making();
    void cancel();

    std::string message_title_;
    std::string start_;
    Fl_Group* choices_group_ = nullptr;
    std::array<PictureRow*, kPictureRoles> rows_{};
    Fl_Choice* mask_kind_ = nullptr;
    Fl_Button* key_color_ = nullptr;
    Fl_Spinner* tolerance_ = nullptr;
    Fl_Input* folder_ = nullptr;
    Fl_Button* choose_folder_ = nullptr;
    Fl_Check_Button* replace_ = nullptr;
    Fl_Progress* progress_ = nullptr;
    Fl_Button* cancel_ = nullptr;
    Fl_Return_Button* make_ = nullptr;

    struct Making;
    std::unique_ptr<Making> making_;
    std::optional<std::string> made_;
    std::string progress_text_;
    std::function<void(const std::string&)> status_watcher_;
};

}  // namespace vb
