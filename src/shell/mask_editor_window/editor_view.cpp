/*
 * Renders the image and the tools' overlays into an in-memory picture, copies the rectangle asked
 * for to the window, and turns mouse events into edits, pans, scrolls and zooms. An event becomes
 * a view point, then a cell; the edit goes through run_, and the image area it changed comes back
 * through show_changes to paint. All placing depends on transform_, so settle_scroll must follow a
 * change of its zoom or scroll before drawing. Overlays are erased by painting the image again
 * over the area kept in overlay_drawn_, so pointer_ must be up to date before refresh_overlays is
 * called.
 */
#include "shell/mask_editor_window/editor_view.h"

#include <FL/Fl.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>
#include <vector>

#include "editor/overlay.h"
#include "editor/view_image.h"
#include "platform/app_error.h"
#include "platform/x11/picture_painter.h"

namespace vb {

namespace {

// Beyond the image.
constexpr Color kOutside = rgb(72, 72, 72);
// A notch of the wheel scrolls this many view pixels.
constexpr std::int32_t kWheelStep = 48;
// Below this radius in view pixels, the brush's outline would hide what it outlines.
constexpr std::int32_t kSmallestOutline = 3;
// The automatic selection's strokes: what they say, figure or background.
constexpr Color kFigureStroke = rgb(0, 210, 255);
constexpr Color kBackgroundStroke = rgb(235, 50, 50);

}  // namespace

// The editor is held by reference and must outlive the view. The scrollbars and the status
// callback may be set later: both are tested before use.
EditorView::EditorView(int x, int y, int w, int h, editor::MaskEditor& editor, CommandRunner run)
    : Fl_Widget(x, y, w, h), editor_(editor), run_(std::move(run)) {
    box(FL_NO_BOX);
}

// Defined here, where PicturePainter is a complete type, as the unique_ptr needs to delete it.
EditorView::~EditorView() = default;

// Both bars must exist: their callbacks are set without a test. One lambda serves the two, telling
// them apart by the widget that called; it captures nothing, so that it converts to FLTK's plain
// function pointer, and gets the view as its data.
void EditorView::set_scrollbars(Fl_Scrollbar* horizontal, Fl_Scrollbar* vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
    const auto scrolled = [](Fl_Widget* bar, void* view) {
        auto* v = static_cast<EditorView*>(view);
        const auto position = std::int32_t(static_cast<Fl_Scrollbar*>(bar)->value());
        if (bar == v->horizontal_)
            v->transform_.scroll.x = position;
        else
            v->transform_.scroll.y = position;
        v->settle_scroll();
        v->show_all();
    };
    horizontal_->callback(scrolled, this);
    vertical_->callback(scrolled, this);
    settle_scroll();
}

// Clamps first, so that the bars are given the position really used. Setting a bar's value does
// not run its callback, so the call made from that callback does not loop.
void EditorView::settle_scroll() {
    transform_.clamp_scroll(w(), h());
    // The total is never less than the page: content 500 wide in a view 800 wide gives 800 of 800,
    // and the slider fills its track.
    if (horizontal_)
        horizontal_->value(transform_.scroll.x, w(), 0, std::max(transform_.content_width(), w()));
    if (vertical_)
        vertical_->value(transform_.scroll.y, h(), 0, std::max(transform_.content_height(), h()));
}

// A larger view can leave the old scroll beyond its limit, hence the new clamp. Nothing is painted
// here; paint makes the picture anew when it finds the size changed.
void EditorView::resize(int x, int y, int w, int h) {
    Fl_Widget::resize(x, y, w, h);
    settle_scroll();
}

void EditorView::draw() {
    // What the window system asks to be drawn again, as a rectangle of the view.
    int left = 0, top = 0, width = 0, height = 0;
    // FLTK clips in window coordinates while paint takes the view's own: with the view at y 60, a
    // clip starting at 100 becomes top 40. An empty clip has no width or height, and paint then
    // returns at once.
    fl_clip_box(x(), y(), w(), h(), left, top, width, height);
    paint(Rect{left - x(), top - y(), left - x() + width, top - y() + height});
}

// `area` is in image pixels and is converted here. An edit that changed nothing leaves the status
// line as it was, too.
void EditorView::show_changes(const Rect& area) {
    if (area.empty()) return;
    paint(transform_.view_rect(area));
    update_status();
}

void EditorView::show_all() {
    paint(Rect{0, 0, w(), h()});
    update_status();
}

// `area` is in view pixels and may reach outside the view. The image is rendered before the
// overlays, which wipes whatever overlay the rectangle held; a new pixels_ has content only inside
// `a`, and only `a` is put on the window.
void EditorView::paint(const Rect& area) {
    const Rect a = area.intersect(Rect{0, 0, w(), h()});
    if (a.empty() || window() == nullptr || !window()->shown() || !visible_r()) return;
    if (pixels_.width() != w() || pixels_.height() != h()) pixels_ = Picture::unset(w(), h());
    editor::render_view(editor_.image(), transform_, a, pixels_, kOutside);
    draw_overlays(a);
    if (!painter_) painter_ = std::make_unique<x11::PicturePainter>(*window());
    try {
        painter_->put(pixels_, a, Point{x() + a.left, y() + a.top});
    } catch (const AppError&) {
        // The window went while drawing (closed, or off the screen): the next exposure draws it.
    }
}

Point EditorView::cell_at(Point at) const {
    const Point pixel = transform_.image_point(at.x, at.y);
    return cell_of_picture_pixel(pixel.x, pixel.y);
}

// Not an exact inverse of cell_at: going through both snaps a view point to the centre of its
// cell, which is how the brush's outline follows the cells.
Point EditorView::view_centre_of_cell(Point cell) const {
    const Point pixel = picture_pixel_of_cell(cell.x, cell.y);
    return transform_.view_centre(pixel.x, pixel.y);
}

bool EditorView::shows_brush() const {
    switch (editor_.tool()) {
        case editor::Tool::kBrush:
        case editor::Tool::kEraser:
            return true;
        case editor::Tool::kAuto:
            // The strokes that correct a found figure.
            return editor_.auto_selection() != nullptr;
        default:
            return false;
    }
}

// The box, if there is one, has to stay first, and the strokes in the selection's order:
// draw_auto_lines pairs them by index. Right and bottom are exclusive, so a box from 10 to 15 has
// its corner cells at 10 and 14.
std::vector<std::vector<Point>> EditorView::auto_lines() const {
    std::vector<std::vector<Point>> lines;
    if (editor_.tool() != editor::Tool::kAuto) return lines;
    if (const std::optional<Rect> box = editor_.dragged_box())
        lines.push_back({view_centre_of_cell(Point{box->left, box->top}),
                         view_centre_of_cell(Point{box->right - 1, box->bottom - 1})});
    if (const editor::AutoSelection* selection = editor_.auto_selection())
        for (const editor::AutoSelection::Stroke& stroke : selection->strokes()) {
            lines.emplace_back();
            for (const Point cell : stroke.cells) lines.back().push_back(view_centre_of_cell(cell));
        }
    return lines;
}

// Has to cover all that draw_overlays can draw, or traces would stay behind when the pointer
// moves. It counts the brush's outline even during a pan, when that is not drawn, so the refresh
// at the pan's start wipes it.
Rect EditorView::overlay_bounds() const {
    Rect bounds;
    if (editor_.tool() == editor::Tool::kPolygon) {
        std::vector<Point> points;
        for (const Point cell : editor_.polygon()) points.push_back(view_centre_of_cell(cell));
        if (pointer_ && !points.empty()) points.push_back(*pointer_);
        bounds = editor::open_polygon_bounds(points);
    }
    for (const std::vector<Point>& line : auto_lines())
        bounds = bounds.unite(editor::open_polygon_bounds(line));
    if (pointer_ && shows_brush()) {
        // Half the diameter at the current zoom, rounded: at zoom 1, a diameter of 5 gives 3 and
        // has an outline, while 4 gives 2 and has none. draw_overlays must use the same formula
        // and limit.
        const auto radius =
            std::int32_t(std::lround(editor_.brush_diameter() * transform_.zoom / 2));
        if (radius >= kSmallestOutline)
            bounds = bounds.unite(
                editor::circle_bounds(view_centre_of_cell(cell_at(*pointer_)), radius));
    }
    return bounds;
}

void EditorView::draw_overlays(const Rect& clip) {
    if (editor_.tool() == editor::Tool::kPolygon) {
        std::vector<Point> points;
        for (const Point cell : editor_.polygon()) points.push_back(view_centre_of_cell(cell));
        // Without a corner there is no last point for the dashed edge to start from.
        if (points.empty()) return;
        if (pointer_) {
            // The edge the next click would make, drawn without its vertex mark.
            editor::draw_dashed_line(pixels_, clip, points.back(), *pointer_);
        }
        editor::draw_open_polygon(pixels_, clip, points);
        return;
    }
    if (editor_.tool() == editor::Tool::kAuto) draw_auto_lines(clip);
    if (!pointer_ || panning_ || !shows_brush()) return;
    const auto radius = std::int32_t(std::lround(editor_.brush_diameter() * transform_.zoom / 2));
    if (radius >= kSmallestOutline)
        editor::draw_dashed_circle(pixels_, clip, view_centre_of_cell(cell_at(*pointer_)), radius);
}

void EditorView::draw_auto_lines(const Rect& clip) {
    std::vector<std::vector<Point>> lines = auto_lines();
    if (editor_.dragged_box()) {
        editor::draw_dashed_box(pixels_, clip, lines[0][0], lines[0][1]);
        // With the box gone, lines[k] matches strokes[k] again.
        lines.erase(lines.begin());
    }
    if (lines.empty()) return;
    // A line still left here came from a stroke, so auto_selection() is not null.
    const auto& strokes = editor_.auto_selection()->strokes();
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const Color color =
            strokes[k].hint == editor::CellHint::kFigure ? kFigureStroke : kBackgroundStroke;
        for (std::size_t i = 0; i + 1 < lines[k].size(); ++i)
            editor::draw_line(pixels_, clip, lines[k][i], lines[k][i + 1], color);
        // A dab without motion shows as a dot.
        editor::draw_line(pixels_, clip, lines[k][0], lines[k][0], color);
    }
}

// Painting the old area removes the overlays and painting the new one shows them. Call it after
// pointer_, the tool's points or panning_ have changed.
void EditorView::refresh_overlays() {
    const Rect now = overlay_bounds();
    const Rect before = overlay_drawn_;
    overlay_drawn_ = now;
    if (before.empty() && now.empty()) return;
    // Two separate places (the outline jumped) are drawn apart rather than as one large area.
    if (before.intersect(now).empty()) {
        paint(before);
        paint(now);
    } else {
        paint(before.unite(now));
    }
}

void EditorView::update_status() {
    // An empty pointer_ equals an empty said_at_, so a message also stays while the pointer is off
    // the view.
    if (!status_) return;
    // What the automatic selection said stays until the pointer moves on.
    if (!said_.empty() && pointer_ == said_at_) {
        status_(said_);
        return;
    }
    // Forgotten for good, so that coming back to the same point does not bring the message back.
    said_.clear();
    const Point pixel = pointer_ ? transform_.image_point(pointer_->x, pointer_->y) : Point{-1, -1};
    status_(editor_.describe(pixel, transform_.zoom));
}

void EditorView::press(Point at, int button, bool shift, bool double_click) {
    pointer_ = at;
    // Panning is tested before the tools, so a left press with Space held never reaches the
    // editor.
    if (button == FL_MIDDLE_MOUSE || (button == FL_LEFT_MOUSE && space_held_)) {
        panning_ = true;
        pan_from_ = at;
        refresh_overlays();
        return;
    }
    if (button != FL_LEFT_MOUSE && button != FL_RIGHT_MOUSE) return;
    const Point cell = cell_at(at);
    const bool reverse = button == FL_RIGHT_MOUSE;
    // The automatic selection's box and strokes are drawn like a stroke and worked on release.
    const bool stroke = editor_.tool() == editor::Tool::kBrush ||
                        editor_.tool() == editor::Tool::kEraser ||
                        editor_.tool() == editor::Tool::kAuto;
    // A fill or a polygon's corner is a command of its own, after which what came meanwhile is
    // dropped; a stroke goes on with the motion and the release that follow the press.
    run_(
        [&] {
            // The second press of a double click goes to the editor like any other before the
            // polygon is closed.
            show_changes(editor_.press(cell, reverse, shift));
            if (editor_.tool() == editor::Tool::kPolygon && double_click)
                show_changes(editor_.close_polygon(false));
            // Set inside the action: if run_ refuses to run it, no stroke begins and the drags
            // that follow edit nothing.
            drawing_ = stroke;
        },
        stroke ? QueuedInput::kKept : QueuedInput::kDropped);
    refresh_overlays();
}

void EditorView::drag(Point at) {
    pointer_ = at;
    if (panning_) {
        // The image follows the hand: moving from x 100 to 90 scrolls by +10. The start point then
        // advances, so each motion counts once.
        scroll_by(pan_from_.x - at.x, pan_from_.y - at.y);
        pan_from_ = at;
        return;
    }
    if (drawing_) {
        const Point cell = cell_at(at);
        run_([&] { show_changes(editor_.drag(cell)); }, QueuedInput::kKept);
    }
    refresh_overlays();
    update_status();
}

void EditorView::release() {
    if (panning_) {
        panning_ = false;
        // Brings back the brush's outline, which is not drawn while panning_ is set.
        refresh_overlays();
        return;
    }
    if (!drawing_) return;
    drawing_ = false;
    if (editor_.tool() == editor::Tool::kAuto) {
        find_figure();
        return;
    }
    run_([&] { editor_.release(); }, QueuedInput::kKept);
}

void EditorView::find_figure() {
    if (!editor_.auto_pending()) {
        // A press that found nothing to do: the picture is missing.
        say(editor_.auto_message());
        return;
    }
    // The search takes a moment: the status line says so before it starts, and what is done
    // meanwhile is dropped as around any command.
    if (status_) status_("Recherche de la silhouette…");
    if (window() != nullptr) window()->cursor(FL_CURSOR_WAIT);
    // FLTK would otherwise draw the status text only once control is back in its event loop, after
    // the search.
    Fl::flush();
    run_([&] { show_changes(editor_.finish_auto()); }, QueuedInput::kDropped);
    if (window() != nullptr) window()->cursor(pointer_ ? FL_CURSOR_CROSS : FL_CURSOR_DEFAULT);
    refresh_overlays();
    // Comes last, because show_changes inside the search may already have put the usual line on
    // the status line.
    say(editor_.auto_message());
}

void EditorView::say(const std::string& text) {
    said_ = text;
    said_at_ = pointer_;
    update_status();
}

void EditorView::move(Point at) {
    pointer_ = at;
    refresh_overlays();
    update_status();
}

void EditorView::leave() {
    // Without a pointer, neither the brush's outline nor the polygon's next edge is drawn.
    pointer_.reset();
    refresh_overlays();
    update_status();
}

void EditorView::scroll_by(std::int32_t dx, std::int32_t dy) {
    const Point before = transform_.scroll;
    transform_.scroll = Point{before.x + dx, before.y + dy};
    settle_scroll();
    // Compared after clamping, so scrolling further at an edge paints nothing.
    if (transform_.scroll != before) show_all();
}

void EditorView::zoom_to(double zoom, Point anchor) {
    transform_.zoom_around(zoom, anchor);
    settle_scroll();
    // The whole view is painted next, so the old overlay area needs no wiping; only the new one is
    // recorded, using the settled transform.
    overlay_drawn_ = overlay_bounds();
    show_all();
}

Point EditorView::key_anchor() const { return pointer_ ? *pointer_ : Point{w() / 2, h() / 2}; }

void EditorView::zoom_in() { zoom_to(editor::zoom_in_step(transform_.zoom), key_anchor()); }

void EditorView::zoom_out() { zoom_to(editor::zoom_out_step(transform_.zoom), key_anchor()); }

void EditorView::zoom_to_fit() {
    transform_.zoom = editor::ViewTransform::fitting_zoom(w(), h());
    transform_.scroll = Point{0, 0};
    settle_scroll();
    overlay_drawn_ = overlay_bounds();
    show_all();
}

int EditorView::handle(int event) {
    // FLTK gives positions relative to the window; the rest of the class works from the view's
    // corner.
    const Point at{Fl::event_x() - x(), Fl::event_y() - y()};
    switch (event) {
        case FL_PUSH:
            take_focus();
            press(at, Fl::event_button(), Fl::event_shift() != 0, Fl::event_clicks() > 0);
            // Taking the press is what makes FLTK send the drags and the release here, even when
            // the pointer leaves the view.
            return 1;
        case FL_DRAG:
            drag(at);
            return 1;
        case FL_RELEASE:
            // FLTK holds motion back until the queue is empty, so a release can come before the
            // last motion: the stroke goes on to where the button came up.
            if (drawing_) drag(at);
            release();
            return 1;
        case FL_ENTER:
            window()->cursor(FL_CURSOR_CROSS);
            move(at);
            return 1;
        case FL_MOVE:
            move(at);
            return 1;
        case FL_LEAVE:
            window()->cursor(FL_CURSOR_DEFAULT);
            leave();
            return 1;
        case FL_MOUSEWHEEL:
            if (Fl::event_ctrl()) {
                const double zoom = transform_.zoom;
                zoom_to(
                    Fl::event_dy() < 0 ? editor::zoom_in_step(zoom) : editor::zoom_out_step(zoom),
                    at);
            } else if (Fl::event_shift()) {
                // Shift turns the wheel sideways: a vertical motion of 2 scrolls 96 pixels across.
                scroll_by(Fl::event_dy() * kWheelStep, 0);
            } else {
                scroll_by(Fl::event_dx() * kWheelStep, Fl::event_dy() * kWheelStep);
            }
            return 1;
        // Accepting the focus is what lets take_focus succeed.
        case FL_FOCUS:
        case FL_UNFOCUS:
            return 1;
        default:
            // Keys end here untaken, so FLTK offers them to the window, which looks up the
            // editor's commands.
            return Fl_Widget::handle(event);
    }
}

}  // namespace vb
