#pragma once

#include <FL/Fl_Widget.H>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/mask_editor.h"
#include "editor/view_transform.h"
#include "platform/geometry.h"
#include "platform/picture.h"
#include "shell/command_guard.h"

class Fl_Scrollbar;

namespace vb {

namespace x11 {
class PicturePainter;
}

// The mask editor's view: the image at the chosen zoom, with the polygon being made, the brush's
// outline and the automatic selection's box and strokes over it. The buttons work the tools; the
// middle button, or Space held with the left one, pans; the wheel scrolls, and zooms around the
// pointer with Ctrl.
//
// It draws its own pixels and only those that changed: an edit returns the image pixels it
// changed, and just the view pixels showing them are made again and put on the window.
class EditorView : public Fl_Widget {
  public:
    // Runs an editing action as one of the program's commands; false when another one runs.
    using CommandRunner = std::function<bool(const std::function<void()>&, QueuedInput)>;

    EditorView(int x, int y, int w, int h, editor::MaskEditor& editor, CommandRunner run);
    ~EditorView() override;

    void set_scrollbars(Fl_Scrollbar* horizontal, Fl_Scrollbar* vertical);
    // `status` is called with the status line's text whenever it changes.
    void on_status(std::function<void(const std::string&)> status) { status_ = std::move(status); }

    // Draws again, at once, the view pixels showing image `area` (and nothing when it is empty).
    void show_changes(const Rect& area);
    // Draws the whole view again at once.
    void show_all();
    // Tells the status line anew (after a change of grid, of the marks or of the zoom).
    void update_status();

    // The pointer, at a point of the view (its own coordinates). `button` is FLTK's: 1 left,
    // 2 middle, 3 right.
    void press(Point at, int button, bool shift, bool double_click);
    void drag(Point at);
    void release();
    void move(Point at);
    void leave();
    void set_space_held(bool held) { space_held_ = held; }

    const editor::ViewTransform& transform() const { return transform_; }
    // Zooms to `zoom`, keeping the image point under view point `anchor` in place.
    void zoom_to(double zoom, Point anchor);
    void zoom_in();
    void zoom_out();
    void zoom_to_fit();
    void scroll_by(std::int32_t dx, std::int32_t dy);

    int handle(int event) override;
    void resize(int x, int y, int w, int h) override;

  protected:
    void draw() override;

  private:
    // Makes view `area` again and puts it on the window.
    void paint(const Rect& area);
    void draw_overlays(const Rect& clip);
    // The view pixels the overlays cover now.
    Rect overlay_bounds() const;
    // Whether the brush's outline follows the pointer.
    bool shows_brush() const;
    // The automatic selection's box being dragged (its two corners, first) and its strokes, in
    // view points.
    std::vector<std::vector<Point>> auto_lines() const;
    void draw_auto_lines(const Rect& clip);
    // The release of the automatic selection's drag: the search and what it says.
    void find_figure();
    // Shows `text` on the status line until the pointer moves on; nothing shows the usual line.
    void say(const std::string& text);
    // Draws again where the overlays were and where they are now.
    void refresh_overlays();
    // The cell under view point `at`, and the view point at the centre of a cell.
    Point cell_at(Point at) const;
    Point view_centre_of_cell(Point cell) const;
    // Where the scroll stands, after a change of zoom, scroll or size.
    void settle_scroll();
    // The zoom anchor for keys: the pointer when it is over the view, its middle otherwise.
    Point key_anchor() const;

    editor::MaskEditor& editor_;
    CommandRunner run_;
    std::function<void(const std::string&)> status_;
    editor::ViewTransform transform_;
    Picture pixels_;
    std::unique_ptr<x11::PicturePainter> painter_;
    Fl_Scrollbar* horizontal_ = nullptr;
    Fl_Scrollbar* vertical_ = nullptr;

    std::optional<Point> pointer_;  // over the view
    Rect overlay_drawn_;
    bool drawing_ = false;  // a button holds a tool down
    bool panning_ = false;
    Point pan_from_;
    bool space_held_ = false;
    std::string said_;
    std::optional<Point> said_at_;
};

}  // namespace vb
