/*
 * Turns pointer actions and commands into edits of the chosen grid and keeps a composed image of
 * picture and cells up to date with them. Tools and commands pass a function to edit(), which runs
 * it in the grid's document, recomposes the pixels of the changed cells and returns them. Two
 * kinds of drag span several calls: a brush stroke, ended by release(), and the automatic
 * selection's box or correcting stroke, ended by finish_auto(). Switching grid or tool closes an
 * open brush stroke and drops the selection before the new choice is stored.
 */
#include "editor/mask_editor.h"

#include <algorithm>
#include <cstdio>

#include "editor/color_fill.h"
#include "editor/grid_commands.h"
#include "editor/polygon_fill.h"
#include "platform/app_error.h"
#include "platform/bitmap_file.h"
#include "scene/scene_files.h"

namespace vb::editor {

MaskEditor::MaskEditor(MaskGrid& primary, MaskGrid& secondary)
    : documents_{MaskDocument(primary, scene::kPrimaryMaskFile),
                 MaskDocument(secondary, scene::kSecondaryMaskFile)},
      image_(kImageWidth, kImageHeight),
      tolerance_(kDefaultTolerance) {
    reload_picture();
}

const char* MaskEditor::picture_name() const {
    if (back_) return scene::kBackPicture;
    // The primary grid cuts out the second figure, the secondary the first.
    return grid_ == GridChoice::kPrimary ? scene::kSecondFigurePicture : scene::kFirstFigurePicture;
}

void MaskEditor::choose_grid(GridChoice grid) {
    // release() ends the stroke in document(), which grid_ selects, so it must run before grid_
    // changes, or the old grid's stroke would stay open. picture_name() depends on grid_ too, so
    // the picture is read after the change.
    release();
    drop_polygon();
    end_auto();
    grid_ = grid;
    reload_picture();
}

void MaskEditor::show_back(bool back) {
    back_ = back;
    reload_picture();
}

void MaskEditor::reload_picture() {
    end_auto();
    try {
        // The view shows no pixel beyond the image: the picture is read only that far.
        picture_ = load_bitmap_top_left(picture_name(), kImageWidth, kImageHeight);
        notice_.clear();
    } catch (const AppError& e) {
        // The empty picture is what press() tests before it starts an automatic selection; the
        // notice then becomes that tool's message.
        picture_ = Picture();
        // The open failure names the file already; the others do not.
        notice_ = e.kind() == ErrorKind::kCannotOpenFile
                      ? std::string(e.what())
                      : std::string(picture_name()) + " : " + e.what();
        notice_ += " ; la grille est montrée sur un fond neutre.";
    }
    compose(image_, picture_, document().grid(), mode_, kImageBounds);
}

void MaskEditor::set_mode(ViewMode mode) {
    mode_ = mode;
    compose(image_, picture_, document().grid(), mode_, kImageBounds);
}

void MaskEditor::set_tool(Tool tool) {
    release();
    if (tool != Tool::kPolygon) drop_polygon();
    // Choosing the tool again starts over as well: the next drag is a new box.
    end_auto();
    tool_ = tool;
}

void MaskEditor::end_auto() {
    box_from_.reset();
    auto_.reset();
}

void MaskEditor::set_tolerance(std::int32_t tolerance) {
    tolerance_ = std::clamp(tolerance, 0, kMaxTolerance);
}

Rect MaskEditor::edit(const std::function<CellChanges(MaskGrid&)>& change) {
    return recompose(document().edit(change));
}

Rect MaskEditor::recompose(const CellChanges& changes) {
    const Rect pixels = pixels_of_cells(changes.area);
    compose(image_, picture_, document().grid(), mode_, pixels);
    return pixels;
}

Rect MaskEditor::press(Point cell, bool reverse, bool everywhere) {
    switch (tool_) {
        case Tool::kBrush:
        case Tool::kEraser: {
            release();
            // True when exactly one of the two holds: brush gives 1, reversed brush 0, eraser 0,
            // reversed eraser 1. The value is kept for the whole stroke.
            stroke_value_ = (tool_ == Tool::kBrush) != reverse ? 1 : 0;
            stroking_ = true;
            stroke_last_ = cell;
            document().begin_stroke();
            const std::int32_t value = stroke_value_;
            return edit([&](MaskGrid& g) { return paint_dab(g, cell, brush_, value); });
        }
        case Tool::kFill: {
            const std::int32_t value = reverse ? 0 : 1;
            const std::int32_t tolerance = tolerance_;
            return edit([&](MaskGrid& g) {
                return everywhere ? fill_everywhere(g, picture_, cell, tolerance, value)
                                  : fill_connected(g, picture_, cell, tolerance, value);
            });
        }
        case Tool::kPolygon:
            // The first point settles whether the polygon clears; `reverse` is ignored on later
            // points. A second press on the last point's cell adds nothing.
            if (polygon_.empty()) polygon_clears_ = reverse;
            if (polygon_.empty() || polygon_.back() != cell) polygon_.push_back(cell);
            return Rect{};
        case Tool::kAuto:
            auto_message_.clear();
            box_from_.reset();
            if (picture_.empty()) {
                auto_message_ = notice_;
            } else if (auto_ && auto_->active()) {
                // An active session takes the press as a hint, not as the corner of a new box. A
                // new box needs end_auto() first, which choosing the tool again brings about.
                auto_->begin_stroke(cell, reverse ? CellHint::kBackground : CellHint::kFigure,
                                    brush_);
            } else {
                box_from_ = cell;
                box_to_ = cell;
                box_mode_ = reverse      ? AutoMode::kRemove
                            : everywhere ? AutoMode::kAdd
                                         : AutoMode::kReplace;
            }
            return Rect{};
    }
    return Rect{};
}

bool MaskEditor::auto_pending() const {
    return box_from_.has_value() || (auto_ && auto_->in_stroke());
}

std::optional<Rect> MaskEditor::dragged_box() const {
    if (!box_from_) return std::nullopt;
    const Point a = *box_from_;
    // Right and bottom are exclusive, hence the + 1: a drag from (5, 7) to (3, 9) gives left 3,
    // top 7, right 6, bottom 10.
    return Rect{std::min(a.x, box_to_.x), std::min(a.y, box_to_.y), std::max(a.x, box_to_.x) + 1,
                std::max(a.y, box_to_.y) + 1};
}

const AutoSelection* MaskEditor::auto_selection() const {
    return auto_ && auto_->active() ? auto_.get() : nullptr;
}

Rect MaskEditor::finish_auto() {
    if (box_from_) {
        const Rect box = box_between(*box_from_, box_to_);
        box_from_.reset();
        if (box.empty()) {
            auto_message_ = "Sélection auto : le rectangle n'a pas de surface ; rien n'est changé.";
            return Rect{};
        }
        // A new box starts from the picture alone: the cut-out takes a find in the box it
        // searched last for a correction of that one.
        auto_ = std::make_unique<AutoSelection>(picture_);
        // A failed begin() leaves the session object in place, which is why press() and
        // auto_selection() ask active() besides testing the pointer.
        if (!auto_->begin(document().grid(), box, box_mode_)) {
            auto_message_ =
                "Sélection auto : le rectangle couvre trop peu de l'image ; rien n'est changé.";
            return Rect{};
        }
    } else if (auto_ && auto_->in_stroke()) {
        auto_->end_stroke();
    } else {
        return Rect{};
    }
    // A new box and a correcting stroke both end here, so each becomes one undo step.
    return edit([&](MaskGrid& g) { return auto_->apply(g); });
}

Rect MaskEditor::drag(Point cell) {
    if (tool_ == Tool::kAuto) {
        if (box_from_)
            box_to_ = cell;
        else if (auto_)
            auto_->extend_stroke(cell);
        return Rect{};
    }
    if (!stroking_ || cell == stroke_last_) return Rect{};
    const Point from = stroke_last_;
    // Moved on before painting, so the next segment starts where this one ends; `from` keeps the
    // old cell for this one.
    stroke_last_ = cell;
    const std::int32_t value = stroke_value_;
    return edit([&](MaskGrid& g) { return paint_stroke(g, from, cell, brush_, value); });
}

void MaskEditor::release() {
    if (!stroking_) return;
    stroking_ = false;
    document().end_stroke();
}

Rect MaskEditor::close_polygon(bool clear) {
    if (polygon_.empty()) return Rect{};
    const std::int32_t value = clear || polygon_clears_ ? 0 : 1;
    const std::vector<Point> points = std::move(polygon_);
    // A moved-from vector has no guaranteed content. clear() makes it surely empty, so that the
    // next press starts a new polygon.
    polygon_.clear();
    return edit([&](MaskGrid& g) { return fill_polygon(g, points, value); });
}

Rect MaskEditor::undo() {
    // document().undo() would end the stroke as well, but stroking_ would stay set and further
    // drags would paint on, each as an undo step of its own.
    release();
    return recompose(document().undo());
}

Rect MaskEditor::redo() {
    release();
    return recompose(document().redo());
}

Rect MaskEditor::mark_all() {
    // With the stroke still open, the document would fold this edit into the stroke's step.
    release();
    return edit([](MaskGrid& g) { return set_every_cell(g, 1); });
}

Rect MaskEditor::clear_all() {
    release();
    return edit([](MaskGrid& g) { return set_every_cell(g, 0); });
}

Rect MaskEditor::invert() {
    release();
    // Unqualified, the name would find this member function instead of the namespace's.
    return edit([](MaskGrid& g) { return editor::invert(g); });
}

Rect MaskEditor::grow() {
    release();
    return edit([](MaskGrid& g) { return editor::grow(g); });
}

Rect MaskEditor::shrink() {
    release();
    return edit([](MaskGrid& g) { return editor::shrink(g); });
}

bool MaskEditor::unsaved() const {
    return std::any_of(documents_.begin(), documents_.end(),
                       [](const MaskDocument& d) { return d.unsaved(); });
}

std::vector<std::string> MaskEditor::unsaved_files() const {
    std::vector<std::string> files;
    for (const MaskDocument& d : documents_)
        if (d.unsaved()) files.push_back(d.file_name());
    return files;
}

void MaskEditor::save_unsaved() {
    release();
    // If the second grid fails, the first is already written and counts as saved, so another call
    // tries only the second.
    for (MaskDocument& d : documents_)
        if (d.unsaved()) d.save();
}

Rect MaskEditor::drop_unsaved() {
    release();
    CellChanges shown;
    for (MaskDocument& d : documents_) {
        if (!d.unsaved()) continue;
        const CellChanges changes = d.drop_changes();
        // Both grids may change, but the image shows one; the other is composed when it is chosen.
        if (&d == &document()) shown = changes;
    }
    return recompose(shown);
}

Rect MaskEditor::take_outside_changes() {
    // Each document ends its own stroke below. Clearing the flag makes further brush drags do
    // nothing until the next press.
    stroking_ = false;
    CellChanges shown;
    for (MaskDocument& d : documents_) {
        const CellChanges changes = d.take_outside_changes();
        if (&d == &document()) shown = changes;
    }
    // The grid the box started from is no longer the one there.
    if (!shown.empty()) end_auto();
    return recompose(shown);
}

std::string MaskEditor::describe(Point pixel, double zoom) const {
    char text[160];
    // Rounds to the nearest: a zoom of 0.666 gives 66.6 + 0.5, cut to 67.
    const int percent = int(zoom * 100 + 0.5);
    const long long marked = document().marked_count();
    const Point cell = cell_of_picture_pixel(pixel.x, pixel.y);
    if (!MaskGrid::in_grid(cell.x, cell.y)) {
        std::snprintf(text, sizeof text, "%lld cellules marquées   %d %%", marked, percent);
        return text;
    }
    const std::int32_t value = document().grid().cell(cell.x, cell.y);
    // The picture can be smaller than the image, or empty after a failed read, so a cell of the
    // grid may have no pixel to tell about.
    if (picture_.contains(pixel.x, pixel.y)) {
        const Color c = picture_.pixel(pixel.x, pixel.y);
        std::snprintf(
            text, sizeof text,
            "Cellule (%d, %d) = %d   couleur (%u, %u, %u)   %lld cellules marquées   %d %%", cell.x,
            cell.y, value, red_of(c), green_of(c), blue_of(c), marked, percent);
    } else {
        std::snprintf(text, sizeof text,
                      "Cellule (%d, %d) = %d   pas de pixel   %lld cellules marquées   %d %%",
                      cell.x, cell.y, value, marked, percent);
    }
    return text;
}

}  // namespace vb::editor
