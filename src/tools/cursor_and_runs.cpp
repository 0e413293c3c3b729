#include <algorithm>

#include "tools/mask_tools.h"
#include "tools/pen_dot.h"

namespace vb {

namespace {

// The cursor has no limits; at the ends of the 32-bit range it wraps round instead of
// overflowing.
std::int32_t moved(std::int32_t value, std::int32_t delta) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) +
                                     static_cast<std::uint32_t>(delta));
}

}  // namespace

void move_mask_cursor(Canvas& canvas, MarkingState& state, std::int32_t dx, std::int32_t dy) {
    state.MaskCursor = Point{moved(state.MaskCursor.x, dx), moved(state.MaskCursor.y, dy)};
    // Nothing erases the earlier dots: they stay until the picture is drawn again.
    canvas.set_pen_color(clRed);
    draw_pen_dot(canvas, state.MaskCursor.x, state.MaskCursor.y);
}

void save_run_start(MarkingState& state) { state.RunStart = state.MaskCursor; }

void set_run(MarkingState& state, MaskGrid& primary, std::int32_t value) {
    state.RunEnd = state.MaskCursor;
    // A run lies on RunStart's row, from RunStart.X to the cursor's x; the cursor's own row plays
    // no part, and a cursor left of the start changes nothing.
    if (state.MaskCursor.x < state.RunStart.x) return;
    // Cells of the run outside the grid are skipped. Only the part inside columns 1..736 is
    // walked, so a run between far-off positions costs no long loop.
    const std::int32_t first = std::max(state.RunStart.x, std::int32_t{1});
    const std::int32_t last = std::min(state.MaskCursor.x, MaskGrid::kWidth);
    for (std::int32_t x = first; x <= last; ++x) primary.set_cell(x, state.RunStart.y, value);
}

void cursor_to_run_start(MarkingState& state) { state.MaskCursor = state.RunStart; }

void cursor_to_run_end(MarkingState& state) { state.MaskCursor = state.RunEnd; }

}  // namespace vb
