#include "film/projection.h"

#include <cmath>

#include "platform/rounding.h"

namespace vb {

namespace {

// Two approximations of pi, neither of them pi and never swapped, because every frame's corners
// depend on them: 3.14 places the camera on its circle and sizes the panel, 3.1416 turns the
// heading and bounds the angles. Their difference is what makes the panel axis drift 7 pixels to
// the right over the two turns.
constexpr double kOrbitPi = 3.14;
constexpr double kViewPi = 3.1416;
constexpr double kViewTwoPi = 6.2832;
constexpr double kOrbitRadius = 666.4;
constexpr double kNearZero = 0.00001;

// Horizontal and vertical angles, in degrees-per-180 scale, that reach the edges of the
// 1024 x 768 view: 83.456604 / 180 rad lies 512 pixels from the centre, 62.1000072 / 180 rad
// lies 384 pixels from it.
constexpr double kHorizontalSpan = 83.456604;
constexpr double kVerticalSpan = 62.1000072;

double wrap(double angle) {
    while (angle < -kViewPi) angle += kViewTwoPi;
    while (angle > kViewPi) angle -= kViewTwoPi;
    return angle;
}

}  // namespace

double PanelGeometry::HalfExtent() const { return Span / 4 / kOrbitPi; }

Point3D PanelGeometry::BaseLeft() const {
    const double h = HalfExtent();
    return Point3D{BasePoint.x - h, BasePoint.y - h, BasePoint.z};
}
Point3D PanelGeometry::BaseRight() const {
    const double h = HalfExtent();
    return Point3D{BasePoint.x + h, BasePoint.y + h, BasePoint.z};
}
Point3D PanelGeometry::TopRight() const {
    const double h = HalfExtent();
    return Point3D{TopPoint.x + h, TopPoint.y + h, TopPoint.z};
}
Point3D PanelGeometry::TopLeft() const {
    const double h = HalfExtent();
    return Point3D{TopPoint.x - h, TopPoint.y - h, TopPoint.z};
}

double OrbitAngle(std::int32_t frame_index) {
    // The product is an integer; the division by 50 is in floating point.
    const std::int32_t product = frame_index * 360;
    return static_cast<double>(round_half_even(static_cast<double>(product) / 50));
}

CameraPose CameraPoseForAngle(double a) {
    CameraPose pose;
    pose.X = std::sin(kOrbitPi * a / 180) * kOrbitRadius;
    pose.Y = std::cos(kOrbitPi * a / 180) * (-1) * kOrbitRadius;
    pose.Z = 0;
    pose.Yaw = (-1 * a) * kViewPi / 180;
    pose.Pitch = -0.0;
    pose.Roll = 0;
    return pose;
}

namespace {

// How far from the view centre a point lies, in pixels before rounding: x to the left, y upwards.
struct CentreOffset {
    double x = 0;
    double y = 0;
};

CentreOffset offset_from_centre(const Point3D& p, const CameraPose& c) {
    const double dx = p.x - c.X;
    const double dy = p.y - c.Y;
    const double dz = p.z - c.Z;

    // The quadrant is decided by the sign tests, not by a two-argument arctangent; straight
    // ahead sideways is one radian, not pi/2.
    double az = 0;
    if (std::fabs(dy) > kNearZero) {
        az = dy > 0 ? -std::atan(dx / dy) : kViewPi - std::atan(dx / dy);
    } else if (std::fabs(dx) > kNearZero) {
        az = dx / std::fabs(dx);
    }
    const double ground = std::sqrt(dx * dx + dy * dy);
    // Straight above or below the camera the elevation is +-pi/2 (atan of an infinity); at the
    // camera itself it is taken as level rather than left undefined.
    const double el = (ground == 0 && dz == 0) ? 0.0 : std::atan(dz / ground);

    // The vertical and the horizontal viewing angle, turned by the roll, each wrapped on its own.
    const double vertical = wrap(std::cos(c.Roll) * el + c.Pitch + std::sin(c.Roll) * az);
    const double horizontal = wrap(c.Yaw - std::sin(c.Roll) * el + std::cos(c.Roll) * az);
    return CentreOffset{horizontal * 512 * 180 / kHorizontalSpan,
                        vertical * 384 * 180 / kVerticalSpan};
}

}  // namespace

ScreenPoint ProjectPoint(const Point3D& p, const CameraPose& c) {
    const CentreOffset offset = offset_from_centre(p, c);
    ScreenPoint s;
    s.x = 512 - round_half_even(offset.x);
    s.y = 384 - round_half_even(offset.y);
    return s;
}

ScreenPosition ProjectPointUnrounded(const Point3D& p, const CameraPose& c) {
    const CentreOffset offset = offset_from_centre(p, c);
    return ScreenPosition{512 - offset.x, 384 - offset.y};
}

PanelScreenCorners ProjectPanelCorners(const PanelGeometry& panel, const CameraPose& pose) {
    PanelScreenCorners corners;
    corners.BaseLeft = ProjectPoint(panel.BaseLeft(), pose);
    corners.TopRight = ProjectPoint(panel.TopRight(), pose);
    return corners;
}

}  // namespace vb
