/*
 * Walks the slots group by group, keeping a current line and a shift that turns full-width
 * positions into positions on that line. A new row resets the shift to 0, a wrap sets a new one.
 */
#include "shell/mask_editor_window/toolbar_flow.h"

namespace vb {

std::vector<ToolbarPlace> flow_toolbar(const std::vector<ToolbarSlot>& slots, int width, int gap) {
    std::vector<ToolbarPlace> places(slots.size(), ToolbarPlace{0, 0});
    int line = -1, row = -1, shift = 0;
    std::size_t i = 0;
    while (i < slots.size()) {
        std::size_t j = i;  // the group: slots i to j
        while (j + 1 < slots.size() && slots[j + 1].group == slots[i].group) ++j;
        const bool whole =
            slots[j].x + slots[j].w - (slots[i].x - slots[i].lead) + 2 * gap <= width;
        for (std::size_t first = i; first <= j;) {
            const std::size_t last = whole ? j : first;
            if (slots[first].row != row) {
                row = slots[first].row;
                ++line;
                shift = 0;
            } else if (slots[last].x + slots[last].w - shift > width) {
                ++line;
                // With x 300, lead 40 and gap 5 the shift is 255, so the label starts at 5 and the
                // control at 45.
                shift = slots[first].x - slots[first].lead - gap;
            }
            for (std::size_t k = first; k <= last; ++k) places[k] = {slots[k].x - shift, line};
            first = last + 1;
        }
        i = j + 1;
    }
    return places;
}

}  // namespace vb
