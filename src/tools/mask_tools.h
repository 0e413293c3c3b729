#pragma once

#include <cstdint>

#include "masks/mask_grid.h"
#include "masks/scene_state.h"
#include "platform/canvas.h"
#include "platform/geometry.h"
#include "platform/screen.h"

namespace vb {

// The wait after a mark at the mouse: a count down from one thousand million, one step at a time.
inline constexpr std::int32_t kMarkDelayCount = 1'000'000'000;

void start_marking_afresh(Canvas& canvas, MaskGrid& primary, MarkingState& state);  // Button3Click
// Button4Click. `delay_count` is the length of the busy wait; only tests shorten it.
void mark_at_mouse(Canvas& canvas, Screen& screen, MaskGrid& primary,
                   std::int32_t delay_count = kMarkDelayCount);
void show_marks(Canvas& canvas, const MaskGrid& primary);  // Button5Click
void redraw_picture(Canvas& canvas);                       // Button6Click
// Button7Click .. Button14Click: the cursor moves by (dx, dy), then its red dot is drawn.
void move_mask_cursor(Canvas& canvas, MarkingState& state, std::int32_t dx, std::int32_t dy);
void save_run_start(MarkingState& state);                                  // Button15Click
void set_run(MarkingState& state, MaskGrid& primary, std::int32_t value);  // Button16/17Click
void cursor_to_run_start(MarkingState& state);                             // Button21Click
void cursor_to_run_end(MarkingState& state);                               // Button22Click

// Button20Click: the marked pixels of "moi_nu.bmp" onto the window and into "bouge.bmp".
void export_cutout(Canvas& canvas, const MaskGrid& primary);

}  // namespace vb
