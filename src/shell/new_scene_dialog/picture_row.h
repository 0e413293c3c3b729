#pragma once

#include <FL/Fl_Box.H>
#include <FL/Fl_Group.H>

#include <memory>
#include <string>
#include <vector>

#include "platform/picture.h"
#include "shell/new_scene_dialog/background_work.h"
#include "shell/new_scene_dialog/scene_choices.h"

class Fl_Button;

namespace vb {

// A small picture drawn in a box, or a word where there is none.
class PreviewBox : public Fl_Box {
  public:
    PreviewBox(int x, int y, int w, int h);
    void show_picture(const Picture& picture);
    void show_words(const char* words);
    void draw() override;

  private:
    std::vector<unsigned char> rgb_;
    int picture_width_ = 0;
    int picture_height_ = 0;
};

// One of the scene's four pictures in the dialog: what it becomes, its "Choisir…" button, the
// file chosen and its preview, which is read on a thread of its own.
class PictureRow : public Fl_Group {
  public:
    static constexpr int kHeight = 68;
    static constexpr int kPreviewWidth = 96;
    static constexpr int kPreviewHeight = 68;

    PictureRow(int x, int y, int w, PictureRole role);
    ~PictureRow() override;

    PictureRole role() const { return role_; }
    const std::string& file() const { return file_; }
    // The file chosen (empty: none); its preview is read from now on.
    void set_file(const std::string& file);
    // Takes in a preview that has been read. Returns whether it did.
    bool take_preview();
    bool reading() const { return preview_work_ != nullptr; }
    Fl_Button& chooser_button() { return *choose_; }

  private:
    PictureRole role_;
    std::string file_;
    PreviewBox* preview_;
    Fl_Box* file_name_;
    Fl_Button* choose_;
    std::unique_ptr<BackgroundWork<Picture>> preview_work_;
};

}  // namespace vb
