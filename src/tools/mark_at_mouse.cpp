#include "tools/mask_tools.h"
#include "tools/pen_dot.h"

namespace vb {

namespace {

// The count itself is the wait and holds the GUI thread for its whole length; the counter is
// volatile so that the compiler cannot drop or shorten the loop.
void busy_delay(std::int32_t count) {
    volatile std::int32_t counter = count;
    while (counter > 0) counter = counter - 1;
}

}  // namespace

void mark_at_mouse(Canvas& canvas, Screen& screen, MaskGrid& primary, std::int32_t delay_count) {
    // Screen coordinates, used unchanged as window pixel and as cell: the dot lands under the mouse
    // only when the client area begins at the screen's top-left corner.
    const Point mouse = screen.pointer_position();
    // The dot takes the colour the last operation left in the pen (blue after showing the marks);
    // red only applies to what is drawn next.
    draw_pen_dot(canvas, mouse.x, mouse.y);
    canvas.set_pen_color(clRed);
    primary.set_cell(mouse.x, mouse.y, 1);  // skipped when the mouse is off the grid
    busy_delay(delay_count);
}

}  // namespace vb
