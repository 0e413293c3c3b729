#pragma once

#include <functional>

#include "platform/color.h"
#include "shapes.h"

namespace vb::demo {

// t = 0 gives a, t = 1 gives b; t is clamped to [0, 1].
Color mix(Color a, Color b, double t);
Color darker(Color c, double amount);
Color lighter(Color c, double amount);
// 0 below edge0, 1 above edge1, a smooth S-curve in between.
double smoothstep(double edge0, double edge1, double v);

// The colour of a shape at point p, given the shape's signed distance d there (d < 0 inside),
// so a fill can darken towards the edge and make a flat shape look round.
using Fill = std::function<Color(Vec p, double d)>;

Fill flat(Color c);

// A rounded, lit surface: `colour` in the middle, going to `lower` from y = top to y = bottom,
// darkened by `rim` at the edge over `depth` pixels inwards, and brightened by `shine` around
// `light` within `reach` pixels (reach 0: no highlight).
struct Shading {
    Color color = clBlack;
    Color lower = color;
    double top = 0;
    double bottom = 0;
    double depth = 8;
    double rim = 0.3;
    Vec light{};
    double reach = 0;
    double shine = 0.35;
};
Fill shaded(Shading s);

}  // namespace vb::demo
