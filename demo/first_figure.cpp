/*
 * Builds the two views of the first figure as lists of parts in painting order. Both views create
 * the same Outline and push the same outline shapes from it; only the fills and the order differ.
 * A pixel belongs to the silhouette when any outline part holds it, whatever the order, which is
 * why one mask fits both views. An outline part added to one view therefore has to be added to the
 * other. Decorations are pushed with outline = false, so they cannot change the silhouette.
 */
#include "body.h"
#include "face.h"
#include "figures.h"

namespace vb::demo {

namespace {

constexpr Color kSkin = rgb(244, 201, 172);
constexpr Color kHair = rgb(246, 212, 116);
constexpr Color kHairShadow = rgb(204, 158, 66);
constexpr Color kDress = rgb(222, 72, 84);
constexpr Color kDressDeep = rgb(160, 38, 64);
constexpr Color kShoes = rgb(130, 30, 48);

// Every outline the first figure has; both views paint all of them, only in their own colours
// and order, so the two silhouettes are the same.
struct Outline {
    // Members are initialised in declaration order, so body and skirt must stay above dress, which
    // is built from them.
    Body body = standard_body();
    Shape long_hair = united({ellipse({kAxis, 80}, 47, 52), polygon({{kAxis - 42, 96},
                                                                     {kAxis + 42, 96},
                                                                     {kAxis + 54, 206},
                                                                     {kAxis + 36, 222},
                                                                     {kAxis, 228},
                                                                     {kAxis - 36, 222},
                                                                     {kAxis - 54, 206}})});
    // The hair over the forehead: a cap around the head with an oval opening for the face.
    Shape fringe = subtracted(ellipse({kAxis, 78}, 40, 45), ellipse({kAxis, 104}, 31, 40));
    Shape lock[2] = {capsule({kAxis - 34, 96}, {kAxis - 46, 184}, 10, 5),
                     capsule({kAxis + 34, 96}, {kAxis + 46, 184}, 10, 5)};
    // Index 0 is left of the axis, 1 is right. The cut at y = 204 keeps only the upper part of a
    // capsule that runs from y = 164 to 250, which makes a short sleeve.
    Shape sleeve[2] = {
        intersected(capsule({kAxis - 62, 164}, {kAxis - 92, 250}, 20, 17), above(204)),
        intersected(capsule({kAxis + 62, 164}, {kAxis + 92, 250}, 20, 17), above(204))};
    Shape skirt = united(
        {polygon({{kAxis - 48, 240}, {kAxis + 48, 240}, {kAxis + 112, 388}, {kAxis - 112, 388}}),
         ellipse({kAxis, 388}, 112, 10)});
    // Bodice and skirt are one piece of cloth.
    Shape dress = united({body.torso, body.pelvis, skirt});
};

Fill skin(double depth = 9) { return shaded({.color = kSkin, .depth = depth, .rim = 0.22}); }

// The gradient is tied to figure heights 40 to 230, not to the shape, so hair parts that meet have
// the same base colour at the same height; y = 135 is halfway to the shadow tone. The small rim
// passed for the fringe and locks keeps their edges faint where they cross other hair.
Fill hair(Vec light, double reach, double rim = 0.25) {
    return shaded({.color = kHair,
                   .lower = kHairShadow,
                   .top = 40,
                   .bottom = 230,
                   .depth = 12,
                   .rim = rim,
                   .light = light,
                   .reach = reach,
                   .shine = 0.45});
}

Fill cloth(Vec light) {
    return shaded({.color = kDress,
                   .lower = kDressDeep,
                   .top = 150,
                   .bottom = 400,
                   .depth = 18,
                   .rim = 0.3,
                   .light = light,
                   .reach = 90,
                   .shine = 0.3});
}

Fill shoes() { return shaded({.color = kShoes, .depth = 6, .rim = 0.35}); }

// Light polka dots on the skirt, in rows that follow its flare.
void add_dots(Figure& f, const Shape& skirt) {
    for (int row = 0; row < 5; ++row) {
        const double y = 262 + row * 28;
        // The skirt's half-width grows from 48 at y = 240 to 112 at y = 388, hence 64 / 148. Row 0
        // at y = 262 gives about 57.5, so its dots sit at -57.5, -27.5, 2.5 and 32.5 from the
        // axis. Odd rows start 15 pixels further in, and the intersection trims dots that cross
        // the skirt's edge.
        const double half = 48 + (y - 240) * 64 / 148;
        const double step = 30;
        const double shift = (row % 2) * step / 2;
        for (double x = -half + shift; x <= half; x += step)
            f.push_back({intersected(circle({kAxis + x, y}, 4.5), skirt), flat(rgb(250, 214, 210)),
                         false, 0.85});
    }
}

}  // namespace

Figure first_figure_front() {
    const Outline o;
    const Body& b = o.body;
    Figure f;
    // The long hair goes first so that the body, dress and head all cover it.
    f.push_back({o.long_hair, hair({kAxis - 20, 60}, 60)});
    for (int s = 0; s < 2; ++s) {
        f.push_back({b.leg[s], skin(10)});
        f.push_back({b.foot[s], shoes()});
        f.push_back({b.arm[s], skin()});
        f.push_back({b.hand[s], skin(7)});
        f.push_back({o.sleeve[s], cloth({kAxis - 60, 170})});
    }
    f.push_back({o.dress, cloth({kAxis - 30, 200})});
    // Details must follow the outline part they decorate: render_figure() starts from the lowest
    // outline part that holds a pixel and ignores whatever was pushed before it.
    add_dots(f, o.skirt);
    // A dark sash at the waist and a neckline.
    f.push_back({intersected(united({b.torso, o.skirt}), intersected(below(238), above(252))),
                 flat(kDressDeep), false});
    f.push_back({b.neck, skin(6)});
    f.push_back({intersected(ellipse({kAxis, 144}, 26, 16), b.torso), skin(5), false});
    add_head(f, b.head,
             {.skin = kSkin,
              .iris = rgb(70, 130, 200),
              .brows = rgb(176, 128, 52),
              .lips = rgb(214, 70, 96),
              .lashes = true});
    // Pushed after the face, which stays visible through the oval opening.
    f.push_back({o.fringe, hair({kAxis - 14, 50}, 40, 0.06)});
    for (const Shape& lock : o.lock) f.push_back({lock, hair({kAxis, 110}, 60, 0.12)});
    return f;
}

Figure first_figure_back() {
    const Outline o;
    const Body& b = o.body;
    Figure f;
    for (int s = 0; s < 2; ++s) {
        f.push_back({b.leg[s], skin(10)});
        f.push_back({b.foot[s], shoes()});
        f.push_back({b.arm[s], skin()});
        f.push_back({b.hand[s], skin(7)});
        f.push_back({o.sleeve[s], cloth({kAxis + 60, 170})});
    }
    // The highlights on the cloth are mirrored across the axis compared with the front view.
    f.push_back({o.dress, cloth({kAxis + 30, 200})});
    add_dots(f, o.skirt);
    // The zip down the back, then the sash tied in a bow.
    f.push_back({capsule({kAxis, 214}, {kAxis, 300}, 1.2, 1.2), flat(kDressDeep), false});
    f.push_back({intersected(united({b.torso, o.skirt}), intersected(below(238), above(252))),
                 flat(kDressDeep), false});
    f.push_back({polygon({{kAxis, 245}, {kAxis - 26, 232}, {kAxis - 26, 258}}),
                 shaded({.color = kDressDeep, .depth = 5, .rim = 0.3}), false});
    f.push_back({polygon({{kAxis, 245}, {kAxis + 26, 232}, {kAxis + 26, 258}}),
                 shaded({.color = kDressDeep, .depth = 5, .rim = 0.3}), false});
    f.push_back({capsule({kAxis - 4, 252}, {kAxis - 12, 280}, 3, 2), flat(kDressDeep), false});
    f.push_back({capsule({kAxis + 4, 252}, {kAxis + 12, 280}, 3, 2), flat(kDressDeep), false});
    // The knot comes after the loops and tails to cover the point where the two loops meet.
    f.push_back({circle({kAxis, 245}, 5.5), flat(darker(kDressDeep, 0.2)), false});
    f.push_back({b.neck, skin(6)});
    // From behind, the head is all hair, and the long hair falls over everything above the waist.
    f.push_back({b.head, hair({kAxis + 10, 56}, 50)});
    f.push_back({o.fringe, hair({kAxis + 10, 56}, 50, 0.06)});
    for (const Shape& lock : o.lock) f.push_back({lock, hair({kAxis, 110}, 60, 0.12)});
    f.push_back({o.long_hair, hair({kAxis + 10, 70}, 80)});
    // Strands.
    for (int i = -3; i <= 3; ++i)
        f.push_back({intersected(capsule({kAxis + i * 9.0, 56}, {kAxis + i * 12.0, 212}, 0.9, 0.6),
                                 o.long_hair),
                     flat(kHairShadow), false, 0.55});
    return f;
}

}  // namespace vb::demo
