#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/auto_selection.h"
#include "editor/brush.h"
#include "editor/cell_changes.h"
#include "editor/mask_document.h"
#include "editor/view_image.h"
#include "masks/mask_grid.h"
#include "platform/geometry.h"
#include "platform/picture.h"

namespace vb::editor {

enum class GridChoice { kPrimary, kSecondary };

enum class Tool {
    kBrush,    // marks where it passes
    kEraser,   // clears where it passes
    kFill,     // marks the cells of the clicked colour
    kPolygon,  // marks the cells inside a polygon of clicked points
    kAuto,     // finds the figure inside a dragged box; strokes then correct it
};

// The mask editor without its window: the two grids it edits, the picture under the chosen one,
// the tools and their settings, the polygon being made, and the composed image the view shows.
// Every action returns the image pixels it changed, for the view to draw again.
class MaskEditor {
  public:
    MaskEditor(MaskGrid& primary, MaskGrid& secondary);

    // The grid and the picture under it: the figure the grid cuts out from the front, or the
    // back, which the film cuts out through the same cells. Choosing reads the picture from the
    // current folder again.
    GridChoice grid_choice() const { return grid_; }
    bool showing_back() const { return back_; }
    void choose_grid(GridChoice grid);
    void show_back(bool back);
    void reload_picture();
    // The file name of the picture under the grid.
    const char* picture_name() const;
    // Empty when the picture was read; otherwise one line saying why it is not shown.
    const std::string& notice() const { return notice_; }
    const Picture& picture() const { return picture_; }

    ViewMode mode() const { return mode_; }
    void set_mode(ViewMode mode);
    // kImageWidth x kImageHeight pixels as the view shows them at 100 %.
    const Picture& image() const { return image_; }

    Tool tool() const { return tool_; }
    void set_tool(Tool tool);
    std::int32_t brush_diameter() const { return brush_.diameter(); }
    void set_brush_diameter(std::int32_t diameter) { brush_ = BrushShape(diameter); }
    const BrushShape& brush() const { return brush_; }
    std::int32_t tolerance() const { return tolerance_; }
    void set_tolerance(std::int32_t tolerance);

    MaskDocument& document() { return document(grid_); }
    const MaskDocument& document() const { return documents_[index(grid_)]; }
    MaskDocument& document(GridChoice grid) { return documents_[index(grid)]; }

    // The pointer on cell `cell` (inside the grid or not). `reverse` (the right button) does the
    // opposite of the tool; `everywhere` (Shift) makes the fill take every pixel of the colour.
    // A brush stroke runs from the press to the release and is one undo step.
    Rect press(Point cell, bool reverse, bool everywhere);
    Rect drag(Point cell);
    // Ends the stroke; it changes no cell.
    void release();

    // The automatic selection. With its tool, a press and a drag make a box, or, once a box was
    // found, a correcting stroke (the right button says "background"); the release, through
    // finish_auto(), finds the figure, which is the work that takes time. A release that finds
    // nothing leaves why in auto_message(): a box without area, one that holds too little of the
    // picture, or the picture's notice when it was not read.
    bool auto_pending() const;
    Rect finish_auto();
    const std::string& auto_message() const { return auto_message_; }
    // The box being dragged, in cells, and the session's strokes; nothing when there is none.
    std::optional<Rect> dragged_box() const;
    const AutoSelection* auto_selection() const;

    // The polygon's points so far, in cells. A polygon whose first point came from the right
    // button clears.
    const std::vector<Point>& polygon() const { return polygon_; }
    // Closes the polygon: marks (or clears, when it clears or `clear` asks for it) the cells
    // inside, as one undo step.
    Rect close_polygon(bool clear);
    void drop_polygon() { polygon_.clear(); }

    Rect undo();
    Rect redo();
    Rect mark_all();
    Rect clear_all();
    Rect invert();
    Rect grow();
    Rect shrink();

    // Writes the chosen grid to its file. Throws AppError.
    void save() { document().save(); }
    // Whether either grid has changes the editor made and its file lacks, and their files.
    bool unsaved() const;
    std::vector<std::string> unsaved_files() const;
    // Saves every grid with unsaved changes; throws AppError at the first that fails.
    void save_unsaved();
    // Puts every grid with unsaved changes back as it was last saved or loaded, each as an undo
    // step of its own; returns the image pixels to draw again.
    Rect drop_unsaved();
    // Takes in what others changed in either grid; returns the image pixels to draw again.
    Rect take_outside_changes();

    // What the status line tells about the image pixel under the pointer.
    std::string describe(Point pixel, double zoom) const;

  private:
    static std::size_t index(GridChoice grid) { return grid == GridChoice::kPrimary ? 0 : 1; }
    // Runs an edit of the chosen grid and composes what it changed again.
    Rect edit(const std::function<CellChanges(MaskGrid&)>& change);
    Rect recompose(const CellChanges& changes);
    // Drops the box and the hints: another tool, grid or picture.
    void end_auto();

    std::array<MaskDocument, 2> documents_;
    GridChoice grid_ = GridChoice::kPrimary;
    bool back_ = false;
    Picture picture_;
    std::string notice_;
    ViewMode mode_ = ViewMode::kTint;
    Picture image_;

    Tool tool_ = Tool::kBrush;
    BrushShape brush_{kDefaultBrushDiameter};
    std::int32_t tolerance_;
    bool stroking_ = false;
    std::int32_t stroke_value_ = 1;
    Point stroke_last_;
    std::vector<Point> polygon_;
    bool polygon_clears_ = false;
    // Made for each box.
    std::unique_ptr<AutoSelection> auto_;
    std::optional<Point> box_from_;
    Point box_to_;
    AutoMode box_mode_ = AutoMode::kReplace;
    std::string auto_message_;
};

}  // namespace vb::editor
