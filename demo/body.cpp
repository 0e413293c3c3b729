/*
 * Lays out the figures' common outline from ellipses, capsules and polygons, placed by their
 * distance from the vertical axis so that both halves match. Neighbouring parts overlap, so no gap
 * opens at a joint: the torso ends at y 252 and the pelvis starts at 248.
 */
#include "body.h"

#include <utility>

namespace vb::demo {

namespace {

// Points on the picture's left and right of the axis.
Vec l(double dx, double y) { return {kAxis - dx, y}; }
Vec r(double dx, double y) { return {kAxis + dx, y}; }

// The mirror image is taken first, because the move leaves left_side without a shape to rely on. A
// shoulder at x 304 gets its twin at 432.
void both_sides(Shape (&pair)[2], Shape left_side) {
    pair[1] = mirrored(left_side, kAxis);
    pair[0] = std::move(left_side);
}

}  // namespace

Body standard_body() {
    Body b;
    b.head = ellipse(kHeadCentre, kHeadRx, kHeadRy);
    b.neck = capsule({kAxis, 118}, {kAxis, 146}, 13, 14);
    b.torso = polygon({l(54, 144), r(54, 144), r(70, 160), r(66, 190), r(46, 252), l(46, 252),
                       l(66, 190), l(70, 160)});
    b.pelvis = polygon({l(46, 248), r(46, 248), r(45, 318), l(45, 318)});
    both_sides(b.arm, united({capsule(l(64, 166), l(92, 250), 16, 13),
                              capsule(l(92, 250), l(108, 326), 13, 10)}));
    both_sides(b.hand, ellipse(l(111, 342), 11, 16));
    both_sides(b.leg, capsule(l(24, 300), l(28, 486), 21, 12));
    both_sides(b.foot, ellipse(l(32, 496), 21, 10));
    return b;
}

}  // namespace vb::demo
