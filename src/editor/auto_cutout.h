#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "masks/mask_grid.h"
#include "platform/geometry.h"
#include "platform/picture.h"

namespace vb::editor {

// What correcting strokes say of a cell.
enum class CellHint : std::uint8_t { kUnknown, kFigure, kBackground };

// One hint for every cell of a grid, addressed like MaskGrid: (x, y) from (1, 1) to
// (MaskGrid::kWidth, MaskGrid::kHeight); a position outside reads as kUnknown and is not written.
class CutoutHints {
  public:
    CutoutHints();
    CellHint hint(std::int32_t x, std::int32_t y) const;
    void set(std::int32_t x, std::int32_t y, CellHint hint);
    void clear();
    bool empty() const;  // no cell hinted

  private:
    std::vector<CellHint> hints_;
};

// Finds a figure in a picture: the automatic cut-out. Made once for a picture, it keeps what it
// learnt of the picture between calls, so that a correcting stroke costs less than the first find.
class AutoCutout {
  public:
    // The picture under the mask; only its pixels that have cells are looked at.
    explicit AutoCutout(const Picture& picture);
    ~AutoCutout();
    AutoCutout(const AutoCutout&) = delete;
    AutoCutout& operator=(const AutoCutout&) = delete;

    // Whether `box` (cells, right and bottom exclusive) holds enough of the picture to look in.
    bool can_search(const Rect& box) const;

    // The figure found inside `box` with the hints as fixed: its cells 1, every other cell 0
    // (every cell outside the box among them). Small holes inside the figure are filled and
    // specks outside it dropped; hinted cells keep their hint. A box that fails can_search()
    // finds nothing (an empty grid).
    // A find in the same box as the last one corrects that one: it starts from its result and
    // colour models, and keeps only the changes that touch a hinted cell, so that a stroke moves
    // nothing far from it. The hints are then all the strokes so far. A find in another box
    // starts afresh.
    MaskGrid find(const Rect& box, const CutoutHints& hints);

    // The figure of a picture that has no box drawn round it: `area` (cells, right and bottom
    // exclusive: the picture proper) is searched whole, its rim taken as background (the bottom
    // one as likely background) and its middle as likely figure; cleaned as find() cleans. An area
    // that fails can_search() finds nothing. It does not start a result for strokes to correct.
    MaskGrid find_in(const Rect& area);

  private:
    struct Model;
    std::unique_ptr<Model> model_;
};

}  // namespace vb::editor
