/*
 * Builds composite test pictures and scores masks against them. make_cases stretches each
 * photograph over a frame of one fixed size, describes an outline as a byte per pixel, and
 * composite copies the figure's pixels inside that outline onto a background while marking the
 * same cells in the truth grid. Picture and truth therefore agree by construction, with no
 * hand-drawn mask. Callers take the truth's bounding box from marked_box as the basis of the
 * dragged rectangle and compare what was found with the truth through iou. The functions share no
 * changing state; they rely on outlines, figures and backgrounds having the same size.
 */
#pragma once

// Photo-like pictures with known figures for the automatic cut-out: figures textured with real
// photographs (or the demo's own painted figures) laid over real photographs. The photographs are
// those Debian's python3-skimage ships; the pictures are made afresh each run.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "demo_scene.h"
#include "masks/mask_grid.h"
#include "platform/geometry.h"
#include "platform/picture.h"
#include "scene_import/cutout.h"
#include "scene_import/fitting.h"
#include "scene_import/picture_loading.h"

namespace vb::bench_cutout {

inline const std::string kPhotoFolder = "/usr/lib/python3/dist-packages/skimage/data/";
inline constexpr std::int32_t kWidth = 736;
inline constexpr std::int32_t kHeight = 533;

inline Picture load_photo(const std::string& name) {
    const scene_import::LoadedPicture loaded =
        scene_import::load_picture(kPhotoFolder + name, scene_import::Fit::kBackground);
    return scene_import::flatten_onto(loaded.picture, clBlack);
}

// `photo` scaled by `zoom` (bilinear) and moved by (dx, dy), repeated as a mirror beyond its
// edges, as a kWidth x kHeight picture.
inline Picture cover(const Picture& photo, double zoom, double dx, double dy) {
    Picture out(kWidth, kHeight);
    // Folds a coordinate back into 0 to size - 1 without showing the edge pixel twice: for size 5
    // the period is 8, so 6 becomes 2 and -1 becomes 1. The size must be at least 2, since a
    // period of 0 makes fmod return NaN.
    const auto mirror = [](double v, std::int32_t size) {
        const double period = 2.0 * (size - 1);
        v = std::fmod(std::fabs(v), period);
        return v > size - 1 ? period - v : v;
    };
    for (std::int32_t y = 0; y < kHeight; ++y)
        for (std::int32_t x = 0; x < kWidth; ++x) {
            // The offset is added before dividing, so it counts output pixels, and a positive one
            // shifts the photo left or up. With zoom 1.2 and dx 150, output column 0 samples photo
            // column 125.
            const double sx = mirror((x + dx) / zoom, photo.width());
            const double sy = mirror((y + dy) / zoom, photo.height());
            const std::int32_t x0 = std::int32_t(sx), y0 = std::int32_t(sy);
            // The fold can return exactly the last column or row, where the next one would be
            // outside the photo. The clamp repeats the last one, and its weight is 0 there anyway.
            const std::int32_t x1 = std::min(x0 + 1, photo.width() - 1);
            const std::int32_t y1 = std::min(y0 + 1, photo.height() - 1);
            const double fx = sx - x0, fy = sy - y0;
            // Blends one colour channel along both rows, then between them. The weights add up to
            // 1, so the result stays within the range of the four samples and needs no clamp.
            const auto channel = [&](unsigned (*of)(Color)) {
                const double top =
                    of(photo.pixel(x0, y0)) * (1 - fx) + of(photo.pixel(x1, y0)) * fx;
                const double bottom =
                    of(photo.pixel(x0, y1)) * (1 - fx) + of(photo.pixel(x1, y1)) * fx;
                return unsigned(std::lround(top * (1 - fy) + bottom * fy));
            };
            out.set_pixel(x, y, rgb(channel(red_of), channel(green_of), channel(blue_of)));
        }
    return out;
}

// Every pixel's red, green and blue multiplied (a tint, or a grey photo coloured).
inline Picture tinted(Picture picture, double r, double g, double b) {
    // Factors above 1 can overflow a byte: 220 * 1.25 is 275 and is held at 255. The limits are
    // long because lround returns long and clamp needs a single type.
    const auto scaled = [](unsigned v, double f) {
        return unsigned(std::clamp(std::lround(v * f), 0L, 255L));
    };
    for (Color& c : picture.pixels())
        c = rgb(scaled(red_of(c), r), scaled(green_of(c), g), scaled(blue_of(c), b));
    return picture;
}

// A figure's outline: one byte a pixel of the kWidth x kHeight picture, rows from the top.
using Shape = std::vector<std::uint8_t>;

// Tests each pixel at its centre, so an outline is written in continuous coordinates. The
// row-by-row index y * kWidth + x is the one composite reads back.
inline Shape shape_where(const std::function<bool(double, double)>& inside) {
    Shape shape(std::size_t(kWidth) * kHeight, 0);
    for (std::int32_t y = 0; y < kHeight; ++y)
        for (std::int32_t x = 0; x < kWidth; ++x)
            shape[std::size_t(y) * kWidth + std::size_t(x)] = inside(x + 0.5, y + 0.5);
    return shape;
}

inline Shape ellipse(double cx, double cy, double rx, double ry) {
    return shape_where([=](double x, double y) {
        const double u = (x - cx) / rx, v = (y - cy) / ry;
        return u * u + v * v <= 1;
    });
}

inline Shape ring(double cx, double cy, double outer, double inner) {
    return shape_where([=](double x, double y) {
        const double d = std::hypot(x - cx, y - cy);
        return d <= outer && d >= inner;
    });
}

// The outline's radius runs linearly from `outer` at a tip to `inner` midway between tips. With 5
// points, 220 and 95, a tip comes every 72 degrees; 18 degrees from one, t is 0.5 and the radius
// 157.5.
inline Shape star(double cx, double cy, double outer, double inner, int points) {
    return shape_where([=](double x, double y) {
        // The quarter turn puts a tip straight up, where atan2 gives -pi/2 with y growing
        // downwards.
        const double angle = std::atan2(y - cy, x - cx) + M_PI / 2;
        const double sector = 2 * M_PI / points;
        // fmod keeps the sign of its dividend, so whole sectors are added first to make the angle
        // positive; they don't change the remainder.
        const double t = std::fabs(std::fmod(angle + 100 * sector, sector) / sector - 0.5) * 2;
        return std::hypot(x - cx, y - cy) <= inner + (outer - inner) * t;
    });
}

inline Shape blobs(const std::vector<std::array<double, 3>>& circles) {
    return shape_where([&](double x, double y) {
        return std::any_of(circles.begin(), circles.end(), [&](const std::array<double, 3>& c) {
            return std::hypot(x - c[0], y - c[1]) <= c[2];
        });
    });
}

// The dark pixels of a silhouette photo, scaled by `zoom` and placed at (left, top).
inline Shape silhouette(const Picture& photo, double zoom, double left, double top) {
    return shape_where([&](double x, double y) {
        const std::int32_t sx = std::int32_t((x - left) / zoom);
        const std::int32_t sy = std::int32_t((y - top) / zoom);
        if (!photo.contains(sx, sy)) return false;
        const Color c = photo.pixel(sx, sy);
        // Dark means a channel mean below 128: a sum of 383 belongs to the figure, 384 does not.
        return red_of(c) + green_of(c) + blue_of(c) < 3 * 128;
    });
}

// Truncation undoes the half-pixel offset of shape_where: centre 12.5 reads cell 12, the numbering
// composite writes with.
inline Shape shape_of(const MaskGrid& grid) {
    return shape_where(
        [&](double x, double y) { return grid.marked(std::int32_t(x), std::int32_t(y)); });
}

struct Case {
    std::string name;
    Picture picture;
    MaskGrid truth;  // the figure's cells
    // The quality table leaves these cases out of its averages for the mask found without a box.
    bool touches_border = false;
};

// The figure is not moved or scaled here: its pixel (x, y) lands on background pixel (x, y), so
// placing its texture is up to the caller's cover.
inline Case composite(std::string name, const Shape& shape, const Picture& figure,
                      const Picture& background) {
    Case c{std::move(name), background, MaskGrid(), false};
    for (std::int32_t y = 0; y < kHeight; ++y)
        for (std::int32_t x = 0; x < kWidth; ++x) {
            if (!shape[std::size_t(y) * kWidth + std::size_t(x)]) continue;
            c.picture.set_pixel(x, y, figure.pixel(x, y));
            c.truth.set_cell(x, y, 1);  // cell (x, y) is pixel (x, y)
            // Mask cells are numbered from 1, so column 1 and row 1 count as border as well as 0.
            if (x <= 1 || y <= 1 || x >= kWidth - 1 || y >= kHeight - 1) c.touches_border = true;
        }
    return c;
}

// The bounding box of a grid's marked cells, right and bottom exclusive.
inline Rect marked_box(const MaskGrid& grid) {
    // Starts inverted so that the first marked cell sets all four sides: cell (10, 20) alone gives
    // 10, 20, 11, 21. An empty grid returns this inverted box, so callers need at least one marked
    // cell.
    Rect box{MaskGrid::kWidth + 1, MaskGrid::kHeight + 1, 0, 0};
    for (std::int32_t x = 1; x <= MaskGrid::kWidth; ++x)
        for (std::int32_t y = 1; y <= MaskGrid::kHeight; ++y)
            if (grid.marked(x, y)) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

inline double iou(const MaskGrid& found, const MaskGrid& truth) {
    std::int64_t both = 0, either = 0;
    for (std::size_t i = 0; i < MaskGrid::kCellCount; ++i) {
        const bool a = found.cells()[i] == 1, b = truth.cells()[i] == 1;
        both += a && b;
        either += a || b;
    }
    // With 60 cells in both masks and 120 in either, the score is 0.5. Two empty masks agree fully
    // and score 1, which also avoids dividing by zero.
    return either == 0 ? 1.0 : double(both) / double(either);
}

// The test set: figures of the demo and shapes textured with photographs over photographs; the
// last ones have a figure whose colours are close to the background's.
inline std::vector<Case> make_cases() {
    const Picture astronaut = load_photo("astronaut.png");
    const Picture coffee = load_photo("coffee.png");
    const Picture chelsea = load_photo("chelsea.png");
    const Picture rocket = load_photo("rocket.jpg");
    const Picture brick = load_photo("brick.png");
    const Picture grass = load_photo("grass.png");
    const Picture gravel = load_photo("gravel.png");
    const Picture motorcycle = load_photo("motorcycle_left.png");
    const Picture horse = load_photo("horse.png");
    const demo::DemoScene demo = demo::make_demo_scene();

    const Picture astronaut_bg = cover(astronaut, 1.45, 0, 80);
    const Picture coffee_bg = cover(coffee, 1.35, 30, 0);
    const Picture chelsea_bg = cover(chelsea, 1.8, 40, 0);
    const Picture rocket_bg = cover(rocket, 1.25, 20, 0);
    const Picture motorcycle_bg = cover(motorcycle, 1.1, 0, 0);
    // The factors colour a grey photo: grey 200 becomes 150, 200, 110.
    const Picture grass_bg = tinted(cover(grass, 1.5, 0, 0), 0.75, 1.0, 0.55);
    const Picture gravel_bg = tinted(cover(gravel, 1.5, 0, 0), 1.0, 0.95, 0.85);
    const Picture brick_bg = tinted(cover(brick, 1.5, 0, 0), 1.0, 0.7, 0.55);

    // The speed benchmark picks cases by their index here (0, 1, 4, 7 and 9), so inserting or
    // reordering cases changes what it measures; a new one belongs at the end.
    std::vector<Case> cases;
    // The demo's painted figures: the masks are their own.
    cases.push_back(
        composite("demo figure on astronaut", shape_of(demo.secondary), demo.front, astronaut_bg));
    cases.push_back(composite("demo second figure on cat", shape_of(demo.primary),
                              demo.second_front, chelsea_bg));
    cases.push_back(
        composite("demo back on motorcycle", shape_of(demo.secondary), demo.back, motorcycle_bg));
    cases.push_back(composite("demo second figure on landscape", shape_of(demo.primary),
                              demo.second_front, demo.background));
    // Shapes textured with photographs.
    cases.push_back(composite("horse of cat fur on grass", silhouette(horse, 1.2, 130, 50),
                              cover(chelsea, 2.4, 200, 100), grass_bg));
    cases.push_back(composite("horse of rocket on gravel", silhouette(horse, 1.0, 200, 120),
                              cover(rocket, 1.2, 0, 0), gravel_bg));
    cases.push_back(composite("ellipse of coffee on brick", ellipse(380, 260, 190, 150),
                              cover(coffee, 1.6, 100, 80), brick_bg));
    cases.push_back(composite("star of astronaut on gravel", star(360, 270, 220, 95, 5),
                              cover(astronaut, 1.3, 60, 0), gravel_bg));
    cases.push_back(composite("blobs of rocket on cat",
                              blobs({{300, 250, 110}, {420, 300, 90}, {350, 150, 70}}),
                              cover(rocket, 1.4, 150, 120), chelsea_bg));
    cases.push_back(composite("ring of astronaut on coffee", ring(370, 265, 200, 90),
                              cover(astronaut, 1.2, 0, 0), coffee_bg));
    // Close colours: the same kind of texture, or the same hues, on both sides.
    cases.push_back(composite("ellipse of bright grass on grass", ellipse(330, 280, 170, 190),
                              tinted(cover(grass, 1.2, 150, 60), 0.95, 1.25, 0.7), grass_bg));
    // The two tints nearly match: grey 100 becomes 105, 80, 60 in the figure and 100, 70, 55 in
    // the background.
    cases.push_back(composite("horse of gravel on brick", silhouette(horse, 1.1, 150, 80),
                              tinted(cover(gravel, 1.3, 50, 50), 1.05, 0.8, 0.6), brick_bg));
    cases.push_back(composite("star of coffee on cat", star(400, 260, 200, 110, 6),
                              cover(coffee, 1.5, 200, 120), chelsea_bg));
    cases.push_back(composite("blobs of grey gravel on rocket",
                              blobs({{250, 300, 100}, {380, 260, 120}, {500, 320, 90}}),
                              tinted(cover(gravel, 1.0, 0, 0), 0.9, 0.9, 0.95), rocket_bg));
    return cases;
}

}  // namespace vb::bench_cutout
