/*
 * Checks the rectangles of the 100 zoom frames against fixed values, against the formula and for
 * symmetry about the centre of 1024 x 768. The factor grows in equal steps with the iteration, but
 * from the second frame on a frame is drawn with the factor of the iteration before it, so the
 * list stops just short of five times the size.
 */
#include "zoom/zoom_rects.h"

#include <gtest/gtest.h>

#include "platform/rounding.h"

namespace vb {
namespace {

// Frames 1 and 2 share the start rectangle, 3 is the first grown one, 100 the largest.
TEST(ZoomRects, TheStartRectangleTwiceThenGrowingToTheLast) {
    struct Case {
        std::int32_t frame;
        Rect rect;
    };
    // Frame 3 is one step: 2048 / 99 = 20.69 rounds to 21 and 1536 / 99 = 15.52 to 16, giving -21,
    // -16, 1024 + 21 and 768 + 16.
    const Case cases[] = {
        {1, {0, 0, 1024, 768}},          {2, {0, 0, 1024, 768}},
        {3, {-21, -16, 1045, 784}},      {4, {-41, -31, 1065, 799}},
        {51, {-1014, -760, 2038, 1528}}, {100, {-2027, -1520, 3051, 2288}},
    };
    const auto rects = zoom_frame_rects();
    for (const Case& c : cases) {
        const Rect& r = rects[static_cast<std::size_t>(c.frame - 1)];
        EXPECT_EQ(r, c.rect) << "frame " << c.frame << ": " << r.left << ", " << r.top << ", "
                             << r.right << ", " << r.bottom;
    }
}

TEST(ZoomRects, EveryFrameIsCentredAndDrawsWithThePreviousIterationsFactor) {
    const auto rects = zoom_frame_rects();
    for (std::int32_t k = 1; k <= kZoomFrameCount; ++k) {
        const Rect& r = rects[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(r.left + r.right, 1024) << "frame " << k;
        EXPECT_EQ(r.top + r.bottom, 768) << "frame " << k;
        // Frame k (k >= 2) uses the factor 1 + 4 (k - 2) / 99: d x 512 = 2048 (k - 2) / 99.
        const std::int32_t steps = k < 2 ? 0 : k - 2;
        EXPECT_EQ(r.left, -round_half_even(2048.0 * steps / 99.0)) << "frame " << k;
        EXPECT_EQ(r.top, -round_half_even(1536.0 * steps / 99.0)) << "frame " << k;
    }
}

TEST(ZoomRects, TheFactorRunsFromOneToFiveButFiveIsNeverDrawn) {
    EXPECT_EQ(zoom_factor_of_iteration(1), 1.0);
    EXPECT_EQ(zoom_factor_of_iteration(100), 5.0);
    EXPECT_NEAR(zoom_factor_of_iteration(2), 1.0 + 4.0 / 99.0, 1e-15);
    const Rect at_five = zoom_rect_for(5.0);
    EXPECT_EQ(at_five, (Rect{-2048, -1536, 3072, 2304}));
    // Frame 100 uses the factor of iteration 99, 1 + 4 x 98 / 99, about 4.96.
    for (const Rect& r : zoom_frame_rects()) EXPECT_NE(r, at_five);
}

}  // namespace
}  // namespace vb
