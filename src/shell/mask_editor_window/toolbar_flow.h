#pragma once

#include <vector>

namespace vb {

// Where a toolbar's control goes at the toolbar's full width, in rows of one line each.
struct ToolbarSlot {
    int row;    // rows follow each other from 0, each starting on a line of its own
    int group;  // the controls of a group stay on one line when they can
    int x, w;   // on its row's line, from the toolbar's left
    int lead;   // room before it that goes with it (a field's label)
};

struct ToolbarPlace {
    int x;     // from the toolbar's left
    int line;  // from 0
};

// The slots placed in a toolbar `width` wide: where a row is wider, the group that does not fit
// goes on in a line below, `gap` from the left, the room between it and the next kept. A group
// wider than a line of its own goes a control at a time. The slots are in order, a row's and a
// group's together.
std::vector<ToolbarPlace> flow_toolbar(const std::vector<ToolbarSlot>& slots, int width, int gap);

}  // namespace vb
