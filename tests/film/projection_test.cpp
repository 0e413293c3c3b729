/*
 * Pins the film's camera path and projection to known numbers. A frame number becomes a rounded
 * angle in OrbitAngle, CameraPoseForAngle turns that into a position and a view direction, and
 * ProjectPoint or ProjectPanelCorners turns points in space into pixels. The expected values rest
 * on the short constants 3.14 and 3.1416, so a more exact pi would fail these tests.
 */
#include "film/projection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vb {
namespace {

TEST(OrbitAngle, IsSevenPointTwoDegreesAFrameRounded) {
    // 7.2 times the frame, to the nearest whole degree: frame 3 gives 21.6, so 22, and frame 13
    // gives 93.6, so 94.
    const double first[] = {0, 7, 14, 22, 29, 36, 43, 50, 58, 65, 72, 79, 86, 94};
    for (int f = 0; f < 14; ++f) EXPECT_EQ(OrbitAngle(f), first[f]) << f;
    EXPECT_EQ(OrbitAngle(25), 180);
    EXPECT_EQ(OrbitAngle(50), 360);
    EXPECT_EQ(OrbitAngle(100), 720);
}

TEST(CameraPose, FollowsTheOrbit) {
    const CameraPose p0 = CameraPoseForAngle(0);
    EXPECT_EQ(p0.X, 0);
    EXPECT_DOUBLE_EQ(p0.Y, -666.4);
    EXPECT_EQ(p0.Z, 0);
    EXPECT_EQ(p0.Yaw, 0);
    // A comparison with 0 could not tell -0.0 from 0.0, so the sign bit is checked.
    EXPECT_TRUE(std::signbit(p0.Pitch));
    const CameraPose p = CameraPoseForAngle(94);
    // The position uses 3.14 but the yaw 3.1416: X is 666.4 * sin(94 * 3.14 / 180), Yaw is -94 *
    // 3.1416 / 180.
    EXPECT_NEAR(p.X, 664.815116213, 1e-8);
    EXPECT_NEAR(p.Y, 45.9327906259, 1e-8);
    EXPECT_NEAR(p.Yaw, -1.64061333333, 1e-10);
}

TEST(PanelGeometry, HalfExtentUsesThreePointFourteen) {
    const PanelGeometry panel;
    EXPECT_DOUBLE_EQ(panel.HalfExtent(), 2000.0 / 4 / 3.14);
    EXPECT_NEAR(panel.HalfExtent(), 159.2356687898089, 1e-12);
    EXPECT_DOUBLE_EQ(panel.BaseLeft().x, -panel.HalfExtent());
    EXPECT_DOUBLE_EQ(panel.TopRight().y, panel.HalfExtent());
    EXPECT_EQ(panel.TopRight().z, 733);
    EXPECT_EQ(panel.BaseRight().z, 200);
    EXPECT_EQ(panel.TopLeft().z, 733);
}

TEST(ProjectPanelCorners, KnownFramesProjectToTheirScreenPoints) {
    struct Row {
        int frame;
        double angle;
        ScreenPoint base_left, top_right;
    };
    // A whole turn does not come back to the same pixels: the base's left corner has x 176, 180
    // and 184 at 0, 360 and 720 degrees. Points above the screen keep their negative y.
    const Row rows[] = {
        {0, 0, {176, -17}, {722, -414}},    {1, 7, {154, 0}, {752, -425}},
        {12, 86, {285, 121}, {863, -652}},  {13, 94, {320, 127}, {833, -680}},
        {18, 130, {489, 138}, {563, -760}}, {19, 137, {523, 138}, {494, -761}},
        {25, 180, {724, 124}, {178, -666}}, {37, 266, {865, -7}, {287, -420}},
        {50, 360, {180, -17}, {725, -414}}, {63, 454, {322, 126}, {837, -679}},
        {75, 540, {726, 124}, {182, -667}}, {100, 720, {184, -17}, {728, -414}},
    };
    const PanelGeometry panel;
    for (const Row& r : rows) {
        EXPECT_EQ(OrbitAngle(r.frame), r.angle) << r.frame;
        const PanelScreenCorners c = ProjectPanelCorners(panel, CameraPoseForAngle(r.angle));
        EXPECT_EQ(c.BaseLeft, r.base_left) << "frame " << r.frame;
        EXPECT_EQ(c.TopRight, r.top_right) << "frame " << r.frame;
    }
}

TEST(ProjectPanelCorners, TheCameraPassesBehindThePanelWhereExpected) {
    const PanelGeometry panel;
    for (int f = 0; f <= 100; ++f) {
        const PanelScreenCorners c = ProjectPanelCorners(panel, CameraPoseForAngle(OrbitAngle(f)));
        // From the front, the top right corner lies to the right of the base's left one. The two
        // swap between frame 18 (563 against 489) and frame 19 (494 against 523).
        const bool front = (f <= 18) || (f >= 44 && f <= 68) || (f >= 94);
        EXPECT_NE(c.TopRight.x, c.BaseLeft.x) << f;
        EXPECT_EQ(c.TopRight.x > c.BaseLeft.x, front) << f;
    }
}

// The drift comes from the two constants: after one turn the position has gone 6.28 radians and
// the yaw 6.2832. The difference, 0.0032 * 512 * 180 / 83.456604, is about 3.5 pixels, hence 516
// at frame 50. The height z must not change x.
TEST(ProjectPoint, ThePanelAxisDriftsRightOverTheTurns) {
    const struct {
        int frame;
        std::int32_t x;
    } rows[] = {{0, 512}, {12, 513}, {13, 513}, {25, 514}, {50, 516}, {100, 519}};
    for (const auto& r : rows)
        for (double z : {0.0, 200.0, 733.0})
            EXPECT_EQ(ProjectPoint(Point3D{0, 0, z}, CameraPoseForAngle(OrbitAngle(r.frame))).x,
                      r.x)
                << "frame " << r.frame << " z " << z;
}

TEST(ProjectPoint, NearZeroOffsetsTakeTheirOwnBranches) {
    CameraPose pose;  // at the origin, looking along +y
    // |dy| <= 0.00001 and dx > 0.00001: azimuth exactly +1 radian.
    const double one_radian_x = 512 - std::nearbyint(1.0 * 512 * 180 / 83.456604);
    // One radian rounds to 1104 pixels, so x is 512 - 1104 = -592. A dy of exactly 0.00001 still
    // counts as zero.
    EXPECT_EQ(ProjectPoint(Point3D{5, 0.00001, 0}, pose).x, one_radian_x);
    EXPECT_EQ(ProjectPoint(Point3D{5, -0.000005, 0}, pose).x, one_radian_x);
    const double minus_one_radian_x = 512 - std::nearbyint(-1.0 * 512 * 180 / 83.456604);
    EXPECT_EQ(ProjectPoint(Point3D{-5, 0, 0}, pose).x, minus_one_radian_x);
    // Both offsets tiny: azimuth 0, so the point sits on the centre column.
    EXPECT_EQ(ProjectPoint(Point3D{0.00001, 0.00001, 1}, pose).x, 512);
    // Just over the threshold the arctangent branch applies.
    EXPECT_EQ(ProjectPoint(Point3D{0, 0.0000101, 0}, pose), (ScreenPoint{512, 384}));
    // Straight above or at the camera: defined, no failure.
    EXPECT_EQ(ProjectPoint(Point3D{0, 0, 0}, pose), (ScreenPoint{512, 384}));
    EXPECT_LT(ProjectPoint(Point3D{0, 0, 10}, pose).y, 384);
}

TEST(ProjectPoint, AnglesWrapIntoTheOpenRange) {
    // At frame 100 each corner's horizontal angle needs two additions of 6.2832.
    const CameraPose pose = CameraPoseForAngle(720);
    const PanelGeometry panel;
    const ScreenPoint p = ProjectPoint(panel.BaseLeft(), pose);
    EXPECT_EQ(p, (ScreenPoint{184, -17}));
    // A point behind the camera (dy < 0) uses the 3.1416 branch and wraps back into range.
    const ScreenPoint behind = ProjectPoint(Point3D{0, -100, 0}, CameraPose{});
    // 3.1416 radians round to 3469 pixels, so x is 512 - 3469 = -2957.
    EXPECT_EQ(behind.x,
              512 - static_cast<int>(std::nearbyint((3.1416 - 0.0) * 512 * 180 / 83.456604)));
}

}  // namespace
}  // namespace vb
