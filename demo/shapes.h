#pragma once

#include <functional>
#include <vector>

namespace vb::demo {

struct Vec {
    double x = 0;
    double y = 0;
};

// A shape is a signed distance in pixels: negative inside, positive outside, 0 on the edge.
// Whether a pixel belongs to a figure is decided by the sign alone, so the same function gives
// both the painted picture and its mask.
using Shape = std::function<double(Vec)>;

Shape circle(Vec centre, double radius);
Shape ellipse(Vec centre, double rx, double ry);
// A segment from a to b, thickened by a radius that goes from ra at a to rb at b: limbs, strands.
Shape capsule(Vec a, Vec b, double ra, double rb);
// A closed polygon, corners in order (either direction).
Shape polygon(std::vector<Vec> corners);
// Everything above y (smaller y), or below it: for cutting a shape in two.
Shape above(double y);
Shape below(double y);

Shape united(std::vector<Shape> shapes);
Shape intersected(Shape a, Shape b);
Shape subtracted(Shape from, Shape cut);
// The shape reflected about the vertical line x = axis.
Shape mirrored(Shape shape, double axis);

}  // namespace vb::demo
