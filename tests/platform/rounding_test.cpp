/*
 * Checks round_half_even on exact halves of both signs and on values just beside them.
 */
#include "platform/rounding.h"

#include <gtest/gtest.h>

namespace vb {
namespace {

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double value;
        std::int32_t expected;
    };
    // These halves are exact in binary, so they are true ties: 199.5 goes up to 200, 1e6 + 0.5
    // down to 1000000.
    const Case cases[] = {{2.5, 2},  {3.5, 4},     {-2.5, -2},  {-3.5, -4},          {0.5, 0},
                          {1.5, 2},  {199.5, 200}, {99.5, 100}, {2.4999, 2},         {2.5001, 3},
                          {-0.4, 0}, {-0.6, -1},   {0.0, 0},    {1e6 + 0.5, 1000000}};
    for (const Case& c : cases) EXPECT_EQ(round_half_even(c.value), c.expected) << c.value;
}

}  // namespace
}  // namespace vb
