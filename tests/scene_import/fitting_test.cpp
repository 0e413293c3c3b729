#include "scene_import/fitting.h"

#include <gtest/gtest.h>

namespace vb::scene_import {
namespace {

struct FitCase {
    Size picture;
    Size fitted;
};

TEST(FitInto, FillsTheFigureBoxInOneDirectionKeepingProportions) {
    const FitCase cases[] = {
        {{4000, 3000}, {711, 533}},  // a 4:3 photo: 533 * 4 / 3 = 710.67
        {{3000, 4000}, {400, 533}},  // the same upright: 399.75
        {{600, 900}, {355, 533}},    // 355.33
        {{736, 533}, {736, 533}},    // exactly the box: as it is
        {{300, 200}, {736, 491}},    // smaller pictures grow: 490.67
        {{1472, 1066}, {736, 533}},  // twice the box
        {{368, 267}, {735, 533}},    // a hair taller than the box's proportions: 734.8
        {{5000, 1}, {736, 1}},       // a side never goes below one pixel
        {{1, 5000}, {1, 533}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.picture.width) + " x " + std::to_string(c.picture.height));
        EXPECT_EQ(fit_into(c.picture, kFigureSize), c.fitted);
    }
}

TEST(ShrinkInto, KeepsSmallerBackgroundsAndShrinksLargerOnes) {
    const FitCase cases[] = {
        {{1024, 768}, {1024, 768}},  {{2048, 1536}, {2048, 1536}}, {{4000, 3000}, {2048, 1536}},
        {{3000, 1000}, {2048, 683}}, {{1000, 3000}, {512, 1536}},  {{2049, 100}, {2048, 100}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.picture.width) + " x " + std::to_string(c.picture.height));
        EXPECT_EQ(shrink_into(c.picture, kLargestBackground), c.fitted);
    }
}

TEST(CentredIn, LeavesEqualBordersWithTheOddPixelAfter) {
    EXPECT_EQ(centred_in({711, 533}, kFigureSize), (Rect{12, 0, 723, 533}));
    EXPECT_EQ(centred_in({736, 491}, kFigureSize), (Rect{0, 21, 736, 512}));
    EXPECT_EQ(centred_in(kFigureSize, kFigureSize), (Rect{0, 0, 736, 533}));
}

TEST(JpegShrinkFor, TheLargestShrinkThatStillCoversTheTarget) {
    struct Case {
        Size source;
        Size target;
        int shrink;
    };
    const Case cases[] = {
        {{4000, 3000}, {711, 533}, 4},    // 1000 x 750; an eighth would be 500 x 375
        {{6000, 4000}, {736, 491}, 8},    // 750 x 500
        {{4000, 3000}, {2048, 1536}, 1},  // half would be 2000 x 1500
        {{736, 533}, {736, 533}, 1},      // nothing to shrink
        {{300, 200}, {736, 491}, 1},      // a picture that grows
        {{5889, 4265}, {736, 533}, 8},    // 736 x 533, sides rounded down
        {{5880, 4264}, {736, 533}, 4},    // an eighth is 735 x 533
        {{2945, 2131}, {736, 533}, 2},    // a quarter is 736 x 532
        {{3000, 1}, {736, 1}, 1},         // any shrink leaves no row
        {{5000, 4}, {736, 1}, 4},         // 1250 x 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.source.width) + " x " + std::to_string(c.source.height));
        EXPECT_EQ(jpeg_shrink_for(c.source, c.target), c.shrink);
    }
}

TEST(WebpShrinkFor, TheLargestWholeFactorThatLeavesAtLeastTheTarget) {
    const struct {
        Size source;
        Size target;
        int shrink;
    } cases[] = {
        {{16383, 16383}, {533, 533}, 30},  // 546 x 546
        {{4000, 3000}, {711, 533}, 5},     // 800 x 600; a sixth would be 666 wide
        {{736, 533}, {736, 533}, 1},      {{300, 200}, {736, 491}, 1},  // a picture that grows
        {{3000, 1}, {736, 1}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.source.width) + " x " + std::to_string(c.source.height));
        EXPECT_EQ(webp_shrink_for(c.source, c.target), c.shrink);
    }
}

}  // namespace
}  // namespace vb::scene_import
