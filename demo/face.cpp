/*
 * Builds a face as a stack of parts appended to the figure, placed relative to the head's centre.
 * The order of the calls matters: the head goes in first and each feature after the part it lies
 * on, as with white, iris, pupil and glint.
 */
#include "face.h"

#include "body.h"

namespace vb::demo {

void add_head(Figure& f, const Shape& head, const FaceStyle& s) {
    f.push_back({head, shaded({.color = s.skin,
                               .depth = 14,
                               .rim = 0.18,
                               .light = {kHeadCentre.x - 12, kHeadCentre.y - 8},
                               .reach = 40,
                               .shine = 0.25})});
    const double cx = kHeadCentre.x;
    // The brows, cheeks, nose and mouth are measured from this height too, so changing it moves
    // the whole face within the head.
    const double eye_y = kHeadCentre.y + 4;
    // Adding side * n moves a point outward and subtracting it moves it inward, so one body serves
    // both eyes, centred at x 354 and 382.
    for (const double side : {-1.0, 1.0}) {
        const Vec eye{cx + side * 14, eye_y};
        f.push_back({ellipse(eye, 8, 5.5), flat(rgb(250, 250, 246)), false});
        f.push_back({circle({eye.x, eye.y + 0.5}, 4.6),
                     shaded({.color = s.iris, .depth = 3, .rim = 0.45}), false});
        f.push_back({circle({eye.x, eye.y + 0.5}, 2), flat(rgb(30, 24, 28)), false});
        // The offset leaves side out, so both glints sit at the upper left, matching the head's
        // light.
        f.push_back({circle({eye.x - 1.6, eye.y - 1.2}, 1.1), flat(clWhite), false});
        // The upper lid line, and lashes for those who wear them.
        f.push_back(
            {intersected(subtracted(ellipse(eye, 8.6, 6.2), ellipse(eye, 8, 5.5)), above(eye.y)),
             flat(darker(s.brows, 0.35)), false});
        if (s.lashes)
            f.push_back(
                {capsule({eye.x + side * 7, eye.y - 3}, {eye.x + side * 10, eye.y - 6}, 0.8, 0.5),
                 flat(darker(s.brows, 0.4)), false});
        f.push_back(
            {capsule({eye.x - side * 7, eye.y - 11}, {eye.x + side * 8, eye.y - 12.5}, 1.6, 1.1),
             flat(s.brows), false});
        f.push_back(
            {circle({cx + side * 21, eye_y + 15}, 7), flat(rgb(240, 130, 130)), false, 0.35, 9});
    }
    f.push_back({capsule({cx + 1, eye_y + 6}, {cx - 1, eye_y + 16}, 1.6, 3),
                 flat(darker(s.skin, 0.25)), false, 0.45, 3});
    // The cutting circle is larger and 4.5 higher, which leaves a crescent with raised corners:
    // its middle runs from y 109.5 to 113, a smile 3.5 thick.
    const Vec mouth{cx, eye_y + 15};
    f.push_back(
        {subtracted(circle(mouth, 10), circle({mouth.x, mouth.y - 4.5}, 11)), flat(s.lips), false});
}

}  // namespace vb::demo
