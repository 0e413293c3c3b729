#pragma once

#include <cstdint>

#include "masks/mask_grid.h"
#include "platform/canvas.h"
#include "platform/geometry.h"
#include "platform/screen.h"
#include "tools/marking_state.h"

namespace vb {

// The wait after a mark at the mouse: a count down from one thousand million, one step at a time.
inline constexpr std::int32_t kMarkDelayCount = 1'000'000'000;

// The mask tools of the main window, each one command of its table (shell/main_commands.h).

// Clears the primary grid, puts the cursor at (1, 1) and draws the picture.
void start_marking_afresh(Canvas& canvas, MaskGrid& primary, MarkingState& state);
// Marks the cell at the mouse's screen position, then waits. `delay_count` is the length of the
// busy wait; only tests shorten it.
void mark_at_mouse(Canvas& canvas, Screen& screen, MaskGrid& primary,
                   std::int32_t delay_count = kMarkDelayCount);
void show_marks(Canvas& canvas, const MaskGrid& primary);
void redraw_picture(Canvas& canvas);
// The cursor moves by (dx, dy), then its red dot is drawn.
void move_mask_cursor(Canvas& canvas, MarkingState& state, std::int32_t dx, std::int32_t dy);
void save_run_start(MarkingState& state);
// The run from its start to the cursor's column, on the start's row, set to `value`; the
// cursor becomes the run's end.
void set_run(MarkingState& state, MaskGrid& primary, std::int32_t value);
void cursor_to_run_start(MarkingState& state);
void cursor_to_run_end(MarkingState& state);

// The marked pixels of "moi_nu.bmp" onto the window and into "bouge.bmp".
void export_cutout(Canvas& canvas, const MaskGrid& primary);

}  // namespace vb
