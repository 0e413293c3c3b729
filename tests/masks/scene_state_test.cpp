#include "masks/scene_state.h"

#include <gtest/gtest.h>

namespace vb {
namespace {

// Nothing runs before the tests, so the shared state is as the program starts with it.
TEST(SceneState, StartsAllZero) {
    EXPECT_EQ(PrimaryMask, MaskGrid());
    EXPECT_EQ(SecondaryMask, MaskGrid());
    EXPECT_EQ(motion_amplitudes.FirstTurnX, 0);
    EXPECT_EQ(motion_amplitudes.FirstTurnY, 0);
    EXPECT_EQ(motion_amplitudes.SecondTurnX, 0);
    EXPECT_EQ(motion_amplitudes.SecondTurnY, 0);
}

}  // namespace
}  // namespace vb
