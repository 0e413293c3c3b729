/*
 * Builds the second figure as a list of parts in painting order: shoes, trousers, shirt and its
 * details, arms, neck, head and hair. It uses the same standard body as the first figure and adds
 * only ears and a hair cap as outline shapes of its own. Both lie within the first figure's long
 * hair, and any new outline part must likewise stay inside her silhouette. Clothing details are
 * not outline parts, so they can be changed freely without affecting the mask.
 */
#include "body.h"
#include "face.h"
#include "figures.h"

namespace vb::demo {

namespace {

constexpr Color kSkin = rgb(226, 176, 140);
constexpr Color kHair = rgb(96, 62, 40);
constexpr Color kShirt = rgb(112, 168, 222);
constexpr Color kShirtDeep = rgb(64, 110, 176);
constexpr Color kTrousers = rgb(58, 66, 104);
constexpr Color kShoes = rgb(92, 58, 36);

Fill skin(double depth = 9) { return shaded({.color = kSkin, .depth = depth, .rim = 0.22}); }

Fill shirt(Vec light) {
    return shaded({.color = kShirt,
                   .lower = kShirtDeep,
                   .top = 150,
                   .bottom = 330,
                   .depth = 16,
                   .rim = 0.3,
                   .light = light,
                   .reach = 80,
                   .shine = 0.3});
}

Fill trousers() {
    return shaded({.color = kTrousers,
                   .lower = darker(kTrousers, 0.25),
                   .top = 250,
                   .bottom = 490,
                   .depth = 12,
                   .rim = 0.35,
                   .light = {kAxis - 30, 300},
                   .reach = 90,
                   .shine = 0.2});
}

}  // namespace

Figure second_figure_front() {
    const Body b = standard_body();
    Figure f;
    for (int s = 0; s < 2; ++s)
        f.push_back({b.foot[s], shaded({.color = kShoes, .depth = 6, .rim = 0.4})});
    // Pelvis and legs are one shape, so the dark rim follows the outside of the trousers and not
    // the places where the parts overlap.
    f.push_back({united({b.pelvis, b.leg[0], b.leg[1]}), trousers()});
    f.push_back({b.torso, shirt({kAxis - 30, 180})});
    // Buttons down the placket and a breast pocket.
    f.push_back({capsule({kAxis, 160}, {kAxis, 250}, 1, 1), flat(kShirtDeep), false});
    // Buttons sit at y = 172, 194, 216 and 238, the last one above the belt. The 22.0 keeps the
    // sum a double, because braces do not accept a narrowing conversion from a variable int.
    for (int i = 0; i < 4; ++i)
        f.push_back({circle({kAxis + 4, 172 + i * 22.0}, 2.4), flat(rgb(236, 240, 246)), false});
    f.push_back({polygon({{kAxis + 18, 178},
                          {kAxis + 42, 178},
                          {kAxis + 42, 200},
                          {kAxis + 30, 206},
                          {kAxis + 18, 200}}),
                 flat(kShirtDeep), false, 0.5});
    // Belt and buckle.
    f.push_back(
        {intersected(b.pelvis, intersected(below(248), above(258))), flat(rgb(60, 40, 30)), false});
    // The buckle stands out one pixel above and below the belt, which runs from y = 248 to 258.
    f.push_back({polygon({{kAxis - 7, 247}, {kAxis + 7, 247}, {kAxis + 7, 259}, {kAxis - 7, 259}}),
                 flat(rgb(214, 186, 96)), false});
    for (int s = 0; s < 2; ++s) {
        // Each arm has its own highlight, 80 pixels out on its side. The cuff is a band of the arm
        // from y = 312 to 324 and has to follow it, or the sleeve would cover it.
        f.push_back({b.arm[s], shirt({kAxis + (s ? 80 : -80), 190})});
        f.push_back(
            {intersected(b.arm[s], intersected(below(312), above(324))), flat(kShirtDeep), false});
        f.push_back({b.hand[s], skin(7)});
    }
    f.push_back({b.neck, skin(6)});
    // The collar: two points either side of the neck.
    for (const double side : {-1.0, 1.0})
        f.push_back({polygon({{kAxis, 158},
                              {kAxis + side * 16, 140},
                              {kAxis + side * 24, 150},
                              {kAxis + side * 12, 168}}),
                     shaded({.color = lighter(kShirt, 0.35), .depth = 3, .rim = 0.2}), false});
    for (const double side : {-1.0, 1.0})
        f.push_back({ellipse({kAxis + side * 34, 90}, 7, 11), skin(4)});
    // The head is added after the ears, so it covers their inner halves, and before the hair,
    // whose opening leaves the face visible.
    add_head(f, b.head,
             {.skin = kSkin,
              .iris = rgb(92, 64, 40),
              .brows = rgb(80, 50, 32),
              .lips = rgb(186, 96, 90),
              .lashes = false});
    // Short hair: a cap with an opening for the face, a little higher on the forehead than hers.
    f.push_back({subtracted(ellipse({kAxis, 78}, 38, 43), ellipse({kAxis, 108}, 33, 42)),
                 shaded({.color = kHair,
                         .depth = 8,
                         .rim = 0.3,
                         .light = {kAxis - 14, 48},
                         .reach = 30,
                         .shine = 0.35})});
    return f;
}

}  // namespace vb::demo
