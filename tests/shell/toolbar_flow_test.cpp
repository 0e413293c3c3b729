#include "shell/mask_editor_window/toolbar_flow.h"

#include <gtest/gtest.h>

#include <vector>

namespace vb {
namespace {

// Two rows, gaps of 4: row 0 holds groups A (two controls), B (two) and C (a field with 40 of
// label before it); row 1 holds D (one control) and E (two wide controls, 612 with its gaps).
const std::vector<ToolbarSlot> kSlots = {
    {0, 0, 4, 100, 0},   {0, 0, 108, 100, 0},  // A, ends at 208
    {0, 1, 216, 100, 0}, {0, 1, 320, 100, 0},  // B, ends at 420
    {0, 2, 464, 60, 40},                       // C, from 424 (its label) to 524
    {1, 3, 4, 150, 0},                         // D
    {1, 4, 162, 300, 0}, {1, 4, 466, 300, 0},  // E, ends at 766
};

TEST(ToolbarFlow, RowsGoOnBelowAGroupAtATime) {
    struct Case {
        const char* name;
        int width;
        std::vector<ToolbarPlace> expected;
    };
    const Case cases[] = {
        {"wide enough: as at full width",
         800,
         {{4, 0}, {108, 0}, {216, 0}, {320, 0}, {464, 0}, {4, 1}, {162, 1}, {466, 1}}},
        {"exactly wide enough",
         766,
         {{4, 0}, {108, 0}, {216, 0}, {320, 0}, {464, 0}, {4, 1}, {162, 1}, {466, 1}}},
        // C goes below with its label; E, wider than a line, a control at a time.
        {"narrower", 450, {{4, 0}, {108, 0}, {216, 0}, {320, 0}, {44, 1}, {4, 2}, {4, 3}, {4, 4}}},
        // B goes below whole, and C after it on that line, the gap between them kept, until
        // it does not fit either.
        {"narrower still",
         300,
         {{4, 0}, {108, 0}, {4, 1}, {108, 1}, {44, 2}, {4, 3}, {4, 4}, {4, 5}}},
        {"C fits after B below",
         320,
         {{4, 0}, {108, 0}, {4, 1}, {108, 1}, {252, 1}, {4, 2}, {4, 3}, {4, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ToolbarPlace> places = flow_toolbar(kSlots, c.width, 4);
        ASSERT_EQ(places.size(), c.expected.size());
        for (std::size_t k = 0; k < places.size(); ++k) {
            EXPECT_EQ(places[k].x, c.expected[k].x) << k;
            EXPECT_EQ(places[k].line, c.expected[k].line) << k;
        }
    }
    EXPECT_TRUE(flow_toolbar({}, 300, 4).empty());
}

}  // namespace
}  // namespace vb
