/*
 * Paints the landscape from back to front into one picture, each piece blending over what is
 * already there, so the order of calls in draw_landscape() is the order of depth. Most pieces
 * build a signed-distance shape and a fill and hand them to paint() with a box that limits the
 * work. The sky, the sun's halo and the fields are computed pixel by pixel instead. Nothing
 * depends on time or a random source, so each run draws the same picture.
 */
#include "landscape.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "paint.h"
#include "shapes.h"

namespace vb::demo {

namespace {

// The row where the sky gradient reaches its last colour. Further down t exceeds 1 and mix()
// clamps it, so that colour simply continues.
constexpr double kHorizon = 420;

// Blends a shape into the picture within `box` (the shape's bounds, so small shapes stay cheap),
// with a one-pixel soft edge.
void paint(Picture& pic, const Shape& shape, const Fill& fill, Rect box, double opacity = 1) {
    // Boxes may reach past the picture: the tree at x = 60 has size 72, so its crown's box starts
    // at x = -14. Clipping here keeps the pixel loop in range.
    box = box.intersect(pic.bounds());
    for (std::int32_t y = box.top; y < box.bottom; ++y) {
        for (std::int32_t x = box.left; x < box.right; ++x) {
            const Vec p{double(x), double(y)};
            const double d = shape(p);
            // Coverage is full from half a pixel inside the edge (d = -0.5), one half on the edge
            // and zero from d = 0.5. The box must include that soft edge or it gets cut off.
            const double cover = std::clamp(0.5 - d, 0.0, 1.0) * opacity;
            if (cover > 0) pic.set_pixel(x, y, mix(pic.pixel(x, y), fill(p, d), cover));
        }
    }
}

Rect whole(const Picture& pic) { return pic.bounds(); }

// The casts drop fractions and the right and bottom sides are exclusive, so the extra 2 and 3
// pixels keep the soft edge inside the box.
Rect around(Vec c, double rx, double ry) {
    return Rect{std::int32_t(c.x - rx - 2), std::int32_t(c.y - ry - 2), std::int32_t(c.x + rx + 3),
                std::int32_t(c.y + ry + 3)};
}

Shape box(double left, double top, double right, double bottom) {
    return polygon({{left, top}, {right, top}, {right, bottom}, {left, bottom}});
}

// A fixed scramble of small integers: which windows are lit, never random between runs.
std::uint32_t scramble(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // Unsigned products wrap, which is well defined. The shifts fold high bits into the low ones,
    // so that the remainder taken by the caller depends on all three inputs.
    std::uint32_t h = a * 0x9E3779B1u ^ b * 0x85EBCA77u ^ c * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

void sky(Picture& pic) {
    const Color zenith = rgb(38, 70, 150);
    const Color middle = rgb(134, 120, 190);
    const Color horizon = rgb(252, 196, 150);
    for (std::int32_t y = 0; y < kLandscapeHeight; ++y) {
        // The middle colour is reached at t = 0.55, which is row 231 of 420; each part of the
        // gradient is then rescaled to run from 0 to 1.
        const double t = y / kHorizon;
        const Color c =
            t < 0.55 ? mix(zenith, middle, t / 0.55) : mix(middle, horizon, (t - 0.55) / 0.45);
        std::fill(pic.row(y), pic.row(y) + kLandscapeWidth, c);
    }
}

void sun(Picture& pic) {
    const Vec centre{736, 268};
    // The halo: more opaque towards the disc.
    const Rect halo = around(centre, 170, 170);
    // This loop does not clip as paint() does. It relies on the halo's box, x 564 to 909 and y 96
    // to 441, lying wholly inside the picture.
    for (std::int32_t y = halo.top; y < halo.bottom; ++y)
        for (std::int32_t x = halo.left; x < halo.right; ++x) {
            const double r = std::hypot(x - centre.x, y - centre.y) / 170;
            if (r < 1)
                pic.set_pixel(
                    x, y,
                    mix(pic.pixel(x, y), rgb(255, 232, 170), 0.55 * (1 - smoothstep(0, 1, r))));
        }
    paint(pic, circle(centre, 46), shaded({.color = rgb(255, 246, 210), .depth = 30, .rim = -0.1}),
          around(centre, 46, 46));
}

// All offsets and radii are multiplied by scale, so the cloud keeps its form at any size. In units
// of scale the puffs span x -60 to 62 and y -44 to 18, within the box's -65 to 75 and -50 to 30; a
// puff moved further out needs a larger box.
void cloud(Picture& pic, Vec at, double scale) {
    const Shape shape = united({ellipse({at.x, at.y}, 60 * scale, 18 * scale),
                                circle({at.x - 22 * scale, at.y - 10 * scale}, 22 * scale),
                                circle({at.x + 16 * scale, at.y - 16 * scale}, 28 * scale),
                                circle({at.x + 44 * scale, at.y - 2 * scale}, 18 * scale)});
    paint(pic, shape,
          shaded({.color = rgb(255, 240, 236),
                  .lower = rgb(214, 176, 196),
                  .top = at.y - 40 * scale,
                  .bottom = at.y + 18 * scale,
                  .depth = 10 * scale,
                  .rim = 0.05}),
          around({at.x + 5 * scale, at.y - 10 * scale}, 70 * scale, 40 * scale), 0.92);
}

// A ridge whose height above the horizon follows a sum of sines, filled down to the bottom.
void ridge(Picture& pic, double base, double a1, double f1, double a2, double f2, double phase,
           Color top, Color bottom) {
    const Shape shape = [=](Vec p) {
        const double h =
            base - a1 * std::sin(p.x * f1 + phase) - a2 * std::sin(p.x * f2 + 2 * phase);
        // Negative below the ridge line, since y grows downwards, so everything under the line
        // counts as inside. This is the vertical distance to the line, not the shortest one.
        return h - p.y;
    };
    paint(pic, shape,
          shaded({.color = top,
                  .lower = bottom,
                  .top = base - a1 - a2,
                  .bottom = kLandscapeHeight,
                  .depth = 6,
                  .rim = -0.15}),
          whole(pic));
}

void mountains(Picture& pic) {
    ridge(pic, 392, 46, 0.011, 18, 0.031, 0.6, rgb(150, 132, 178), rgb(188, 160, 180));
    // Snow on the highest peaks.
    paint(
        pic,
        [](Vec p) {
            // This repeats the first ridge's formula with its numbers (1.2 is 2 * 0.6), so both
            // must change together or the snow leaves the peaks. The max() intersects the mountain
            // with the area above y = 356. The crest can rise to 392 - 46 - 18 = 328, which the
            // box top of 320 covers.
            const double h =
                392 - 46 * std::sin(p.x * 0.011 + 0.6) - 18 * std::sin(p.x * 0.031 + 1.2);
            return std::max(h - p.y, p.y - 356);
        },
        flat(rgb(246, 238, 246)), Rect{0, 320, kLandscapeWidth, 360}, 0.9);
    ridge(pic, 430, 24, 0.008, 10, 0.023, 2.1, rgb(112, 150, 132), rgb(120, 150, 110));
}

void building(Picture& pic, double left, double width, double height, double base, Color wall,
              Color roof, std::uint32_t seed) {
    const double top = base - height;
    paint(pic, box(left, top, left + width, base),
          shaded({.color = wall,
                  .lower = darker(wall, 0.2),
                  .top = top,
                  .bottom = base,
                  .depth = 4,
                  .rim = 0.2}),
          Rect{std::int32_t(left) - 1, std::int32_t(top) - 1, std::int32_t(left + width) + 2,
               std::int32_t(base) + 2});
    paint(
        pic,
        polygon({{left - 3, top}, {left + width / 2, top - width * 0.45}, {left + width + 3, top}}),
        shaded({.color = roof, .depth = 5, .rim = 0.25}),
        Rect{std::int32_t(left) - 4, std::int32_t(top - width * 0.45) - 2,
             std::int32_t(left + width) + 5, std::int32_t(top) + 2});
    // A grid of windows, some lit for the evening.
    const int columns = int((width - 6) / 9);
    const int rows = int((height - 14) / 12);
    const double margin = (width - columns * 9 + 3) / 2;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const double x = left + margin + c * 9;
            const double y = top + 6 + r * 12;
            // About two windows in five are lit, in a pattern fixed by the seed, row and column.
            const bool lit = scramble(seed, std::uint32_t(r), std::uint32_t(c)) % 5 < 2;
            paint(pic, box(x, y, x + 5, y + 7), flat(lit ? rgb(255, 214, 112) : rgb(64, 74, 106)),
                  Rect{std::int32_t(x) - 1, std::int32_t(y) - 1, std::int32_t(x) + 7,
                       std::int32_t(y) + 9});
        }
    paint(pic, box(left + width / 2 - 4, base - 11, left + width / 2 + 4, base),
          flat(rgb(90, 60, 48)),
          Rect{std::int32_t(left + width / 2) - 6, std::int32_t(base) - 13,
               std::int32_t(left + width / 2) + 6, std::int32_t(base) + 1});
}

void clock_tower(Picture& pic, double x, double base) {
    // The order matters here: the wall patch hides windows drawn by building(), the dial goes on
    // the patch, and the hands go on the dial. The hands show about four o'clock.
    building(pic, x - 14, 28, 120, base, rgb(214, 196, 170), rgb(96, 110, 150), 99);
    const Vec face{x, base - 96};
    // Plain wall around the clock: no windows behind it.
    paint(pic, box(x - 12, face.y - 13, x + 12, face.y + 14), flat(rgb(214, 196, 170)),
          around(face, 13, 14));
    paint(pic, circle(face, 9), shaded({.color = rgb(250, 246, 232), .depth = 3, .rim = 0.2}),
          around(face, 9, 9));
    paint(pic, capsule(face, {face.x, face.y - 7}, 1, 0.8), flat(rgb(40, 40, 50)),
          around(face, 9, 9));
    paint(pic, capsule(face, {face.x + 5, face.y + 2}, 1, 0.8), flat(rgb(40, 40, 50)),
          around(face, 9, 9));
}

void town(Picture& pic) {
    const double base = 446;
    struct House {
        double left, width, height;
        Color wall, roof;
    };
    const House houses[] = {
        {404, 34, 58, rgb(236, 214, 180), rgb(176, 80, 60)},
        {436, 46, 96, rgb(200, 186, 206), rgb(120, 90, 140)},
        {548, 40, 104, rgb(232, 200, 164), rgb(170, 70, 56)},
        {584, 34, 70, rgb(210, 224, 214), rgb(90, 120, 100)},
        {476, 28, 64, rgb(244, 226, 196), rgb(186, 92, 64)},
        {612, 30, 46, rgb(236, 204, 188), rgb(160, 72, 72)},
    };
    std::uint32_t seed = 1;
    // Neighbouring houses overlap by a few pixels and later entries cover earlier ones. The seed
    // follows the array order as well, so reordering the houses also changes which windows are
    // lit.
    for (const House& h : houses)
        building(pic, h.left, h.width, h.height, base, h.wall, h.roof, seed++);
    clock_tower(pic, 526, base);
    // The town sits on a low green bank.
    paint(pic, ellipse({512, base + 12}, 160, 16),
          shaded({.color = rgb(96, 140, 80), .depth = 8, .rim = -0.1}),
          around({512, base + 12}, 160, 16));
}

void fields(Picture& pic) {
    // Near fields in bands that widen towards the viewer, with furrows.
    const Color tones[] = {rgb(128, 170, 84), rgb(196, 176, 92), rgb(104, 150, 76),
                           rgb(210, 190, 110)};
    for (std::int32_t y = 470; y < kLandscapeHeight; ++y) {
        const double depth = (y - 440.0) / (kLandscapeHeight - 440.0);
        for (std::int32_t x = 0; x < kLandscapeWidth; ++x) {
            // Fields fan out from the town: the band is chosen by the angle to it.
            const double angle = std::atan2(x - 512.0, y - 440.0);
            const int band = int(std::floor(angle * 4 + 8)) % 4;
            Color c = tones[band];
            // The frequency falls with depth, so the furrows are about 2 rows apart at the top and
            // about 25 at the bottom edge.
            const double furrow = std::sin((y - 440.0) * (1.4 / (0.3 + depth)));
            c = mix(c, darker(c, 0.25), 0.5 + 0.5 * furrow);
            c = mix(c, rgb(150, 160, 140), 0.35 * (1 - depth));
            // Fades the fields in over rows 470 to 490, so they have no hard upper edge against
            // the hill behind.
            pic.set_pixel(x, y, mix(pic.pixel(x, y), c, smoothstep(470, 490, y)));
        }
    }
    // The road from the bottom edge up to the town.
    paint(
        pic,
        [](Vec p) {
            // t runs from 0 at y = 452 to 1 at the bottom edge, where the road is centred near x =
            // 593 with a half-width of 73; at the town it is 3. The 452 - p.y term ends the road
            // there, as the width formula would widen it again above.
            const double t = (p.y - 452) / (kLandscapeHeight - 452.0);
            const double centre = 512 + 120 * std::sin(t * 2.4) * t;
            const double half = 3 + 70 * t * t;
            return std::max(std::abs(p.x - centre) - half, 452 - p.y);
        },
        [](Vec p, double) {
            return mix(rgb(190, 170, 150), rgb(150, 126, 104), (p.y - 452) / 316);
        },
        Rect{0, 450, kLandscapeWidth, kLandscapeHeight});
}

void tree(Picture& pic, Vec foot, double size) {
    // The trunk goes first because the crown covers its upper end.
    paint(pic, capsule(foot, {foot.x, foot.y - size * 1.2}, size * 0.12, size * 0.08),
          flat(rgb(96, 66, 44)), around({foot.x, foot.y - size * 0.6}, size * 0.2, size * 0.7));
    const Shape crown = united({circle({foot.x, foot.y - size * 1.5}, size * 0.55),
                                circle({foot.x - size * 0.35, foot.y - size * 1.2}, size * 0.4),
                                circle({foot.x + size * 0.35, foot.y - size * 1.2}, size * 0.42)});
    paint(pic, crown,
          shaded({.color = rgb(70, 130, 64),
                  .depth = size * 0.4,
                  .rim = 0.35,
                  .light = {foot.x - size * 0.3, foot.y - size * 1.8},
                  .reach = size * 0.7,
                  .shine = 0.4}),
          around({foot.x, foot.y - size * 1.35}, size, size * 0.8));
}

}  // namespace

Picture draw_landscape() {
    Picture pic(kLandscapeWidth, kLandscapeHeight);
    // Must come first, since it overwrites every pixel.
    sky(pic);
    sun(pic);
    cloud(pic, {190, 150}, 1.4);
    cloud(pic, {430, 96}, 0.9);
    cloud(pic, {900, 170}, 1.1);
    mountains(pic);
    ridge(pic, 462, 18, 0.013, 8, 0.041, 4.0, rgb(92, 146, 84), rgb(70, 120, 66));
    town(pic);
    fields(pic);
    const Vec trees[] = {{120, 560}, {300, 520}, {700, 540}, {860, 600},
                         {980, 520}, {60, 700},  {380, 740}, {760, 720}};
    // Trees lower in the picture are nearer and larger: a foot at y = 520 gives size 27, one at y
    // = 740 gives 82.
    for (std::size_t i = 0; i < std::size(trees); ++i)
        tree(pic, trees[i], 22 + (trees[i].y - 500) * 0.25);
    return pic;
}

}  // namespace vb::demo
