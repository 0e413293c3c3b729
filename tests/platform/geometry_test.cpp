/*
 * Checks Rect::unite against written-out results, with the operands in both orders unless both are
 * empty.
 */
#include "platform/geometry.h"

#include <gtest/gtest.h>

namespace vb {
namespace {

TEST(Rect, UniteHoldsBothAndAnEmptyOneAddsNothing) {
    struct Case {
        const char* what;
        Rect a;
        Rect b;
        Rect united;
    };
    // Sides are left, top, right, bottom. The far-off rectangle has height 20 but no width; taking
    // plain minima and maxima would wrongly stretch {1, 1, 2, 2} to {1, 1, 100, 120}.
    const Case cases[] = {
        {"apart", Rect{0, 0, 2, 2}, Rect{5, 6, 7, 9}, Rect{0, 0, 7, 9}},
        {"one inside the other", Rect{0, 0, 10, 10}, Rect{2, 3, 4, 5}, Rect{0, 0, 10, 10}},
        {"crossing", Rect{-3, 2, 4, 6}, Rect{1, -1, 8, 3}, Rect{-3, -1, 8, 6}},
        {"the first empty", Rect{}, Rect{5, 6, 7, 9}, Rect{5, 6, 7, 9}},
        {"the second empty, far off", Rect{1, 1, 2, 2}, Rect{100, 100, 100, 120}, Rect{1, 1, 2, 2}},
        {"both empty", Rect{}, Rect{3, 3, 3, 3}, Rect{}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.unite(c.b), c.united) << c.what;
        // Of two empty ones, either may come back.
        if (!c.a.empty() || !c.b.empty()) {
            EXPECT_EQ(c.b.unite(c.a), c.united) << c.what;
        }
    }
}

}  // namespace
}  // namespace vb
