/*
 * Builds figures as closures that map a point to a signed distance. The primitives capture their
 * numbers by value, while the combinators own other shapes and call them, so a figure is a tree
 * evaluated again from its root for every point queried.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vb::demo {

namespace {

double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
Vec sub(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
double length(Vec v) { return std::sqrt(dot(v, v)); }

}  // namespace

Shape circle(Vec centre, double radius) {
    return [=](Vec p) { return length(sub(p, centre)) - radius; };
}

Shape ellipse(Vec centre, double rx, double ry) {
    // The usual first-order estimate |q/r| (|q/r| - 1) / |q/r^2|: exact on the axes and close
    // enough elsewhere for shading; the sign, which decides membership, is always exact.
    return [=](Vec p) {
        const Vec q = sub(p, centre);
        const double k0 = length({q.x / rx, q.y / ry});
        const double k1 = length({q.x / (rx * rx), q.y / (ry * ry)});
        // At the centre both lengths are 0 and the quotient below would be 0 / 0; the nearest edge
        // is the smaller radius away.
        if (k1 == 0) return -std::min(rx, ry);
        return k0 * (k0 - 1) / k1;
    };
}

Shape capsule(Vec a, Vec b, double ra, double rb) {
    return [=](Vec p) {
        const Vec ab = sub(b, a);
        const Vec ap = sub(p, a);
        // The clamp rounds off the ends; a and b must differ, as their squared distance divides.
        // From (0, 0) to (10, 0) with radii 2 and 4, point (5, 6) has t = 0.5 and distance 6 - 3 =
        // 3.
        const double t = std::clamp(dot(ap, ab) / dot(ab, ab), 0.0, 1.0);
        const Vec nearest{a.x + ab.x * t, a.y + ab.y * t};
        return length(sub(p, nearest)) - (ra + (rb - ra) * t);
    };
}

Shape polygon(std::vector<Vec> corners) {
    return [corners = std::move(corners)](Vec p) {
        // Distance to the nearest edge; the sign flips at every edge a horizontal ray crosses.
        double best = dot(sub(p, corners[0]), sub(p, corners[0]));
        double sign = 1;
        // j trails i and starts at the last corner, so the closing edge is included.
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const Vec e = sub(corners[j], corners[i]);
            const Vec w = sub(p, corners[i]);
            const double t = std::clamp(dot(w, e) / dot(e, e), 0.0, 1.0);
            const Vec b{w.x - e.x * t, w.y - e.y * t};
            best = std::min(best, dot(b, b));
            const bool c1 = p.y >= corners[i].y;
            const bool c2 = p.y < corners[j].y;
            const bool c3 = e.x * w.y > e.y * w.x;
            // An edge counts from its lower y up to but excluding its higher one, so a ray through
            // a corner shared by two edges isn't counted twice, and horizontal edges never flip
            // the sign.
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
        }
        return sign * std::sqrt(best);
    };
}

Shape above(double y) {
    return [=](Vec p) { return p.y - y; };
}

Shape below(double y) {
    return [=](Vec p) { return y - p.y; };
}

Shape united(std::vector<Shape> shapes) {
    return [shapes = std::move(shapes)](Vec p) {
        // The list must hold at least one shape.
        double d = shapes.front()(p);
        for (std::size_t i = 1; i < shapes.size(); ++i) d = std::min(d, shapes[i](p));
        return d;
    };
}

Shape intersected(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vec p) { return std::max(a(p), b(p)); };
}

Shape subtracted(Shape from, Shape cut) {
    return [from = std::move(from), cut = std::move(cut)](Vec p) {
        // Negating a distance swaps inside and outside: -5 in `from` and -2 in `cut` give max(-5,
        // 2) = 2, outside.
        return std::max(from(p), -cut(p));
    };
}

Shape mirrored(Shape shape, double axis) {
    return [shape = std::move(shape), axis](Vec p) { return shape({2 * axis - p.x, p.y}); };
}

}  // namespace vb::demo
