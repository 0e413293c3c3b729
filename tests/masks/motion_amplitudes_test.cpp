/*
 * Checks how four numbers from 0 up to but not including 1 become the motion amplitudes, first
 * with scripted numbers whose results are known exactly. Then it checks the seeded source of such
 * numbers by itself. The AmplitudesOverLoads tests go through load_scene, where a callback gives
 * the seed; without a callback each load must still draw different amplitudes.
 */
#include "masks/motion_amplitudes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "mask_folder_test.h"
#include "masks/scene_loading.h"
#include "scene/scene_files.h"
#include "support/file_bytes.h"

namespace vb {
namespace {

// A "random" source that hands out the given numbers in turn.
std::function<double()> script(std::vector<double> numbers) {
    // The lambda owns its copy of the numbers and its place in them, hence mutable. Asking for
    // more numbers than given makes at() throw std::out_of_range, so a fifth draw would fail the
    // test.
    return [numbers, next = std::size_t(0)]() mutable { return numbers.at(next++); };
}

TEST(DrawMotionAmplitudes, TakesFourNumbersInOrderThroughItsFormulas) {
    struct Case {
        std::vector<double> r;
        MotionAmplitudes expected;
    };
    // The largest double below 1, the highest number a source may give.
    const double below_one = std::nextafter(1.0, 0.0);
    const Case cases[] = {
        // r * 800 - 400, r * 600 - 300, r * 800 - 400, r * 300 - 300 with distinct r.
        {{0.125, 0.25, 0.375, 0.5}, {-300, -150, -100, -150}},
        {{0, 0, 0, 0}, {-400, -300, -400, -300}},
        {{0.5, 0.5, 0.5, 0.5}, {0, 0, 0, -150}},
        {{0.75, 0.5, 0.25, 0}, {200, 0, -200, -300}},
        {{below_one, below_one, below_one, below_one},
         {below_one * 800 - 400, below_one * 600 - 300, below_one * 800 - 400,
          below_one * 300 - 300}},
    };
    for (const Case& c : cases) {
        // Exact comparison is fine here: the fractions are exact in binary, and the below_one case
        // computes its expected values with the same formulas. For example 0.125 * 800 - 400 =
        // -300.
        const MotionAmplitudes a = draw_motion_amplitudes(script(c.r));
        EXPECT_EQ(a.FirstTurnX, c.expected.FirstTurnX) << c.r[0];
        EXPECT_EQ(a.FirstTurnY, c.expected.FirstTurnY) << c.r[1];
        EXPECT_EQ(a.SecondTurnX, c.expected.SecondTurnX) << c.r[2];
        EXPECT_EQ(a.SecondTurnY, c.expected.SecondTurnY) << c.r[3];
    }
    // The largest number below 1 stays below each upper bound.
    const MotionAmplitudes top =
        draw_motion_amplitudes(script({below_one, below_one, below_one, below_one}));
    EXPECT_LT(top.FirstTurnX, 400);
    EXPECT_LT(top.FirstTurnY, 300);
    EXPECT_LT(top.SecondTurnX, 400);
    EXPECT_LT(top.SecondTurnY, 0);
}

TEST(UniformRandom, GivesNumbersInZeroToOneRepeatablyForASeed) {
    // Two sources with the same seed must agree at every step, while the neighbouring seed must
    // give another sequence.
    UniformRandom a(123), b(123), c(124);
    double low = 1, high = 0;
    bool c_differs = false;
    for (int i = 0; i < 1'000'000; ++i) {
        const double r = a.next();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        ASSERT_EQ(b.next(), r);
        // Once a difference is seen, || no longer calls c.next(), so c falls behind; a single
        // difference is enough.
        c_differs = c_differs || c.next() != r;
        low = std::min(low, r);
        high = std::max(high, r);
    }
    EXPECT_TRUE(c_differs);
    // Of a million even draws about 100 fall below 1e-4, and as many above 1 - 1e-4.
    EXPECT_LT(low, 1e-4);
    EXPECT_GT(high, 1 - 1e-4);
}

class AmplitudesOverLoads : public masks_test::MaskFolderTest {
  protected:
    void SetUp() override {
        // Comes first because it makes the scratch folder the current directory; the bare file
        // names below are written there.
        MaskFolderTest::SetUp();
        // Empty mask files load (as all zeros), which keeps many loads quick.
        test_support::write_file_bytes(scene::kPrimaryMaskFile, "");
        test_support::write_file_bytes(scene::kSecondaryMaskFile, "");
    }
};

TEST_F(AmplitudesOverLoads, StayInTheirRangesAndCoverThem) {
    struct Range {
        const char* name;
        // A pointer to member lets one loop check the four fields.
        double MotionAmplitudes::*field;
        double low, high;  // low included, high excluded
        // Start values beyond every range, so that the first load replaces both.
        double seen_low = 1e9, seen_high = -1e9;
    };
    Range ranges[] = {{"FirstTurnX", &MotionAmplitudes::FirstTurnX, -400, 400},
                      {"FirstTurnY", &MotionAmplitudes::FirstTurnY, -300, 300},
                      {"SecondTurnX", &MotionAmplitudes::SecondTurnX, -400, 400},
                      {"SecondTurnY", &MotionAmplitudes::SecondTurnY, -300, 0}};
    MaskGrid primary, secondary;
    for (std::uint64_t seed = 1; seed <= 2000; ++seed) {
        MotionAmplitudes amplitudes;
        // A fixed list of seeds instead of the clock, so a failing seed can be run again.
        load_scene(primary, secondary, amplitudes, [seed] { return seed; });
        for (Range& range : ranges) {
            const double value = amplitudes.*range.field;
            ASSERT_GE(value, range.low) << range.name << ", seed " << seed;
            ASSERT_LT(value, range.high) << range.name << ", seed " << seed;
            range.seen_low = std::min(range.seen_low, value);
            range.seen_high = std::max(range.seen_high, value);
        }
    }
    // Over 2000 loads each amplitude comes within 2 % of both ends of its range.
    for (const Range& range : ranges) {
        // For FirstTurnX this is 800 / 50 = 16, so values below -384 and above 384 must turn up;
        // for SecondTurnY it is 6.
        const double margin = (range.high - range.low) / 50;
        EXPECT_LT(range.seen_low, range.low + margin) << range.name;
        EXPECT_GT(range.seen_high, range.high - margin) << range.name;
    }
}

TEST_F(AmplitudesOverLoads, TheSameSeedDrawsTheSameAmplitudes) {
    MaskGrid primary, secondary;
    MotionAmplitudes a, b, c;
    load_scene(primary, secondary, a, [] { return 42u; });
    load_scene(primary, secondary, b, [] { return 42u; });
    load_scene(primary, secondary, c, [] { return 43u; });
    EXPECT_EQ(a.FirstTurnX, b.FirstTurnX);
    EXPECT_EQ(a.SecondTurnY, b.SecondTurnY);
    // Seeds 42 and 43 must already differ in the first number drawn.
    EXPECT_NE(a.FirstTurnX, c.FirstTurnX);
}

TEST_F(AmplitudesOverLoads, EachLoadSeededFromTheClockDrawsNewAmplitudes) {
    MaskGrid primary, secondary;
    MotionAmplitudes first, second;
    // No seed callback here: two loads right after each other must still get different seeds.
    load_scene(primary, secondary, first);
    load_scene(primary, secondary, second);
    EXPECT_NE(first.FirstTurnX, second.FirstTurnX);
    EXPECT_NE(first.FirstTurnY, second.FirstTurnY);
    EXPECT_NE(first.SecondTurnX, second.SecondTurnX);
    EXPECT_NE(first.SecondTurnY, second.SecondTurnY);
}

}  // namespace
}  // namespace vb
