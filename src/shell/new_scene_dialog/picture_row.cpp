/*
 * Shows one picture choice as a preview, two lines of text, a button and a file name. Setting a
 * file puts up a waiting word and starts a background read that makes the shrunken picture;
 * take_preview() has to be called repeatedly afterwards to move the result into the box. Widgets
 * are touched only in the row's own methods, not in the background work.
 */
#include "shell/new_scene_dialog/picture_row.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/fl_draw.H>

#include <filesystem>

#include "scene_import/import_error.h"
#include "shell/new_scene_dialog/picture_preview.h"

namespace vb {

namespace {

constexpr int kGap = 8;
constexpr int kLineHeight = 19;
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 25;
constexpr int kTextSize = 13;

}  // namespace

PreviewBox::PreviewBox(int x, int y, int w, int h) : Fl_Box(x, y, w, h) {
    box(FL_DOWN_BOX);
    color(FL_DARK2);
    labelsize(11);
    align(FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
}

// Copies the pixels into packed rows of three bytes, the layout fl_draw_image() reads by default,
// so `picture` need not outlive the call. The label is removed because Fl_Box::draw() would still
// paint the old words.
void PreviewBox::show_picture(const Picture& picture) {
    picture_width_ = picture.width();
    picture_height_ = picture.height();
    rgb_.resize(std::size_t(picture_width_) * std::size_t(picture_height_) * 3);
    std::size_t i = 0;
    for (std::int32_t y = 0; y < picture_height_; ++y)
        for (std::int32_t x = 0; x < picture_width_; ++x) {
            const Color c = picture.pixel(x, y);
            rgb_[i++] = static_cast<unsigned char>(red_of(c));
            rgb_[i++] = static_cast<unsigned char>(green_of(c));
            rgb_[i++] = static_cast<unsigned char>(blue_of(c));
        }
    copy_label(nullptr);
    redraw();
}

// Emptying the bytes is what makes draw() stop after the box and its label.
void PreviewBox::show_words(const char* words) {
    rgb_.clear();
    picture_width_ = picture_height_ = 0;
    copy_label(words);
    redraw();
}

void PreviewBox::draw() {
    Fl_Box::draw();
    if (rgb_.empty()) return;
    const int inner_w = w() - Fl::box_dw(box());
    const int inner_h = h() - Fl::box_dh(box());
    // Centres the picture inside the frame: 60 pixels in an inner width of 92 leave 16 on the
    // left.
    const int left = x() + Fl::box_dx(box()) + (inner_w - picture_width_) / 2;
    const int top = y() + Fl::box_dy(box()) + (inner_h - picture_height_) / 2;
    fl_draw_image(rgb_.data(), left, top, picture_width_, picture_height_, 3);
}

PictureRow::PictureRow(int x, int y, int w, PictureRole role)
    : Fl_Group(x, y, w, kHeight), role_(role) {
    const RoleText text = role_text(role);
    // Fl_Group's constructor made this row the current group, so the widgets created up to end()
    // become its children and are deleted with it; the pointers kept here own nothing.
    preview_ = new PreviewBox(x, y, kPreviewWidth, kPreviewHeight);
    preview_->show_words("aucune image");
    const int left = x + kPreviewWidth + kGap;
    const int width = w - kPreviewWidth - kGap;
    auto* title = new Fl_Box(left, y, width, kLineHeight, text.title);
    title->labelfont(FL_HELVETICA_BOLD);
    title->labelsize(kTextSize + 1);
    title->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    auto* becomes = new Fl_Box(left, y + kLineHeight, width, kLineHeight);
    // Copied because `text` is gone when the constructor returns, while FLTK's plain label() keeps
    // only the pointer.
    becomes->copy_label(text.becomes.c_str());
    becomes->labelsize(kTextSize);
    becomes->labelcolor(fl_darker(FL_FOREGROUND_COLOR));
    becomes->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
    // Aligned with the bottom of the row: the button starts at 68 - 25 = 43, below the two text
    // lines, which end at 38.
    const int button_y = y + kHeight - kButtonHeight;
    choose_ = new Fl_Button(left, button_y, kButtonWidth, kButtonHeight, "Choisir…");
    choose_->labelsize(kTextSize);
    file_name_ = new Fl_Box(left + kButtonWidth + kGap, button_y, width - kButtonWidth - kGap,
                            kButtonHeight, "aucune image choisie");
    file_name_->labelsize(kTextSize);
    file_name_->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
    end();
}

PictureRow::~PictureRow() = default;

void PictureRow::set_file(const std::string& file) {
    file_ = file;
    if (file.empty()) {
        file_name_->copy_label("aucune image choisie");
        preview_->show_words("aucune image");
        return;
    }
    file_name_->copy_label(std::filesystem::path(file).filename().c_str());
    file_name_->copy_tooltip(file.c_str());
    preview_->show_words("lecture…");
    // One read at a time: a row whose picture changes again waits for the last read to end.
    preview_work_.reset();
    // The three figures are previewed as fitted to the figure size; the background keeps its own
    // proportions.
    const bool figure = role_ != PictureRole::kBackground;
    const int width = kPreviewWidth - Fl::box_dw(preview_->box());
    const int height = kPreviewHeight - Fl::box_dh(preview_->box());
    // The work holds copies of the path and sizes, so it needs neither the row nor its widgets
    // while it runs.
    preview_work_ = std::make_unique<BackgroundWork<Picture>>([file, figure, width, height] {
        return picture_preview(file, figure, scene_import::Size{width, height});
    });
}

// Returns at once while nothing is ready, so it can be polled from the event loop. A failed read
// counts as taken in too: the box then says so, with the reason as its tooltip when the error is
// an ImportError.
bool PictureRow::take_preview() {
    if (!preview_work_ || !preview_work_->done()) return false;
    try {
        preview_->show_picture(preview_work_->take());
        // Clears the reason left by an earlier picture that could not be read.
        preview_->copy_tooltip(nullptr);
    } catch (const scene_import::ImportError& error) {
        preview_->show_words("illisible");
        preview_->copy_tooltip(error.reason().c_str());
    } catch (...) {
        preview_->show_words("illisible");
    }
    // Reached after success and failure alike, so reading() turns false and the same result is not
    // taken twice.
    preview_work_.reset();
    return true;
}

}  // namespace vb
