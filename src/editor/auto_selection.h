#pragma once

#include <cstdint>
#include <vector>

#include "editor/auto_cutout.h"
#include "editor/brush.h"
#include "editor/cell_changes.h"
#include "masks/mask_grid.h"
#include "platform/geometry.h"
#include "platform/picture.h"

namespace vb::editor {

// What the figure found does to the marks already there.
enum class AutoMode {
    kReplace,  // the figure only: every other cell cleared
    kAdd,      // the figure marked, the other cells as they were (Shift)
    kRemove,   // the figure cleared, the other cells as they were (the right button)
};

// The cells from `a` to `b`, both corners included, as a rectangle (right and bottom exclusive);
// empty when the two lie in one row or one column, since such a drag encloses nothing.
Rect box_between(Point a, Point b);

// The automatic selection on one picture: a box dragged round a figure, then strokes that say
// "figure" or "background" under the brush, each of which finds the figure again with every hint
// so far. The grid as it stood before the box is kept, so that each new result replaces the last
// one instead of piling on it.
class AutoSelection {
  public:
    explicit AutoSelection(const Picture& picture);

    // Starts anew on `box`, the hints dropped, and finds the figure there (apply()); false, and
    // nothing started, when the box holds too little of the picture to look in.
    bool begin(const MaskGrid& before, const Rect& box, AutoMode mode);
    // Whether a box was begun: strokes then correct it.
    bool active() const { return !box_.empty(); }
    // Drops the box and the hints.
    void end();

    const Rect& box() const { return box_; }
    AutoMode mode() const { return mode_; }
    const CutoutHints& hints() const { return hints_; }

    // A correcting stroke: begun at `cell`, drawn through the cells given, its hints written on
    // its end; the brush's footprint along the line is hinted.
    void begin_stroke(Point cell, CellHint hint, const BrushShape& brush);
    void extend_stroke(Point cell);
    void end_stroke();
    bool in_stroke() const { return stroking_; }

    // The strokes so far, as the lines the pointer drew, for the view to show.
    struct Stroke {
        CellHint hint;
        std::vector<Point> cells;
    };
    const std::vector<Stroke>& strokes() const { return strokes_; }

    // Finds the figure with every hint so far and writes into `grid` the grid as it stood before
    // the box with the figure put on it as the mode says.
    CellChanges apply(MaskGrid& grid);

  private:
    AutoCutout cutout_;
    MaskGrid before_;
    Rect box_;
    AutoMode mode_ = AutoMode::kReplace;
    CutoutHints hints_;
    std::vector<Stroke> strokes_;
    bool stroking_ = false;
    // The cells the stroke under way covers, marked 1.
    MaskGrid footprint_;
    Rect footprint_area_;
    BrushShape brush_{kDefaultBrushDiameter};
};

}  // namespace vb::editor
