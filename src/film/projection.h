#pragma once

#include <cstdint>

namespace vb {

// World space: x and y horizontal, z up; the orbit centre is the origin.
struct Point3D {
    double x = 0;
    double y = 0;
    double z = 0;
};

struct CameraPose {
    double X = 0, Y = 0, Z = 0;
    double Yaw = 0;    // radians, added to every horizontal angle
    double Pitch = 0;  // radians, added to every vertical angle
    double Roll = 0;   // radians, turns the two viewing angles into each other
};

// The upright panel that carries the picture, the same in every frame.
struct PanelGeometry {
    Point3D BasePoint{0, 0, 200};
    Point3D TopPoint{0, 0, 733};
    double Span = 2000;

    double HalfExtent() const;
    Point3D BaseLeft() const;
    Point3D BaseRight() const;
    Point3D TopRight() const;
    Point3D TopLeft() const;
};

struct ScreenPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

struct PanelScreenCorners {
    ScreenPoint BaseLeft;
    ScreenPoint TopRight;
};

// A position on the window's canvas with its fractions: what ProjectPoint rounds.
struct ScreenPosition {
    double x = 0;
    double y = 0;
};

// Whole degrees of the orbit for a frame: 0 at frame 0, 360 at frame 50, 720 at frame 100.
double OrbitAngle(std::int32_t frame_index);
CameraPose CameraPoseForAngle(double orbit_angle_degrees);
// The angular projection: the point's viewing angles scaled linearly into pixels around the view
// centre (512, 384); no depth division.
ScreenPoint ProjectPoint(const Point3D& point, const CameraPose& pose);
// The same projection before its rounding to whole pixels, for drawing at finer scales.
ScreenPosition ProjectPointUnrounded(const Point3D& point, const CameraPose& pose);
// Projects BaseLeft, then TopRight.
PanelScreenCorners ProjectPanelCorners(const PanelGeometry& panel, const CameraPose& pose);

}  // namespace vb
