#include "tools/marking_state.h"

#include <gtest/gtest.h>

namespace vb {
namespace {

// No test names the shared cursor, so it is as the program starts with it.
TEST(MarkingState, SharedCursorStartsAtZero) {
    EXPECT_EQ(marking.MaskCursor, Point{});
    EXPECT_EQ(marking.RunStart, Point{});
    EXPECT_EQ(marking.RunEnd, Point{});
}

}  // namespace
}  // namespace vb
