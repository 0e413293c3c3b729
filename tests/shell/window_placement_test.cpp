/*
 * Checks where place_beside puts a second window around the main one: on the right, left, below or
 * above, or nowhere. Each row is one screen, and the result must match to the pixel.
 */
#include "shell/window_placement.h"

#include <gtest/gtest.h>

namespace vb {
namespace {

// The editor (1000 x 720 wished, 400 x 300 at least) beside the main window's 696 x 480 frame at
// (202, 116), on screens of several sizes and with the main window moved.
TEST(PlaceBeside, TheLargestFreeSideThatHoldsTheLeast) {
    const OuterSize wished{1000, 720};
    const OuterSize least{400, 300};
    const Rect main{202, 116, 898, 596};
    // Rectangles are left, top, right, bottom. On 1280 x 1024 the right side offers 1280 - 898 =
    // 382, under the least width of 400; below there are 1024 - 596 = 428, enough for 300, so the
    // wished height of 720 shrinks to 428. On 1024 x 768 the right has 126, the left 202, below
    // 172 and above 116: no side will do.
    const struct Case {
        const char* name;
        Rect main;
        Rect area;
        std::optional<Rect> place;
    } cases[] = {
        {"wide screen: right, whole, level with the top",
         main,
         {0, 0, 1920, 1080},
         Rect{898, 116, 1898, 836}},
        {"1280 x 1024: below, as wide as wished, as tall as the room",
         main,
         {0, 0, 1280, 1024},
         Rect{202, 596, 1202, 1024}},
        {"the main window at the right: left of it",
         {1200, 100, 1896, 580},
         {0, 0, 1920, 1080},
         Rect{200, 100, 1200, 820}},
        {"low on a tall screen: above, the main window's left kept within the area",
         {600, 1300, 1296, 1780},
         {0, 0, 1400, 1800},
         Rect{400, 580, 1400, 1300}},
        {"a panel at the top: below, more room than at the right",
         {0, 24, 696, 504},
         {0, 24, 1280, 1024},
         Rect{0, 504, 1000, 1024}},
        {"room for the whole right and below: right",
         {0, 0, 1000, 780},
         {0, 0, 2000, 1500},
         Rect{1000, 0, 2000, 720}},
        {"1024 x 768: no side holds 400 x 300", main, {0, 0, 1024, 768}, std::nullopt},
        {"the main window filling the screen",
         {0, 0, 1280, 1024},
         {0, 0, 1280, 1024},
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Rect> place = place_beside(c.main, c.area, wished, least);
        ASSERT_EQ(place.has_value(), c.place.has_value());
        if (!place) continue;
        EXPECT_EQ(*place, *c.place);
        EXPECT_TRUE(place->intersect(c.main).empty());
        // Cutting the place to the area changes nothing only if it lies wholly inside.
        EXPECT_EQ(place->intersect(c.area), *place);
    }
}

}  // namespace
}  // namespace vb
