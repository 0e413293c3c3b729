#include "clean_film_reference.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "clean_film/clean_film_renderer.h"
#include "clean_film_fixture.h"

namespace vb {
namespace {

using clean_film_test::reference_frame;

// Pictures of many colours changing from pixel to pixel, so that a texel taken one column or row
// off shows; ragged masks with holes and single cells, down to the grid's edges; a back picture
// smaller than the grid, whose missing pixels the layers must leave out; a background that does
// not have the frame's shape.
CleanFilmScene ragged_scene() {
    CleanFilmScene scene;
    std::mt19937 random(21);
    const auto noisy = [&](std::int32_t w, std::int32_t h) {
        Picture p(w, h);
        for (std::int32_t y = 0; y < h; ++y)
            for (std::int32_t x = 0; x < w; ++x)
                p.set_pixel(x, y,
                            rgb(unsigned(x * 3 + random() % 40), unsigned(y * 5 + random() % 40),
                                unsigned(random() % 256)));
        return p;
    };
    scene.first_figure = noisy(736, 533);
    scene.back = noisy(600, 500);
    scene.second_figure = noisy(736, 533);
    scene.background = noisy(97, 61);
    for (MaskGrid* mask : {&scene.primary, &scene.secondary})
        for (std::int32_t x = 1; x <= MaskGrid::kWidth; ++x)
            for (std::int32_t y = 1; y <= MaskGrid::kHeight; ++y) {
                const double dx = (x - 368.0) / 330, dy = (y - 267.0) / 250;
                const bool inside = dx * dx + dy * dy <= 1;
                mask->set_cell(x, y,
                               (inside != (random() % 5 == 0)) ? 1 : (random() % 7 == 0 ? 2 : 0));
            }
    scene.amplitudes = MotionAmplitudes{123.4, -87.6, -250.2, -150.3};
    return scene;
}

struct Case {
    std::int32_t width, height;
    double film_frame;
};

// Shrunk to a tenth and about half (the share of each pixel over marked cells), enlarged by 1.4
// and twice (the smoothed edge; a span over 1,000 output columns), an odd size; a panel from the
// front, turned away, nearly edge-on (texels narrower than a pixel across, taller down), and in the
// second turn.
TEST(CleanFilmRenderer, MatchesThePlainReferenceWithinOneLevel) {
    const CleanFilmScene scene = ragged_scene();
    const Case cases[] = {{72, 40, 0},    {120, 68, 12.3},   {101, 57, 18.6},  {480, 270, 31.7},
                          {347, 201, 50}, {1000, 690, 18.6}, {1000, 690, 3.2}, {1392, 960, 77.7}};
    for (const Case& c : cases) {
        CleanFilmOptions options;
        options.width = c.width;
        options.height = c.height;
        CleanFilmRenderer renderer(scene, options);
        Picture fast;
        renderer.render_at(c.film_frame, fast);
        const Picture plain = reference_frame(scene, c.width, c.height, c.film_frame);
        ASSERT_EQ(fast.width(), c.width);
        ASSERT_EQ(fast.height(), c.height);
        int worst = 0, off = 0;
        for (std::int32_t y = 0; y < c.height; ++y)
            for (std::int32_t x = 0; x < c.width; ++x) {
                const Color a = fast.pixel(x, y), b = plain.pixel(x, y);
                const int d = std::max({std::abs(int(red_of(a)) - int(red_of(b))),
                                        std::abs(int(green_of(a)) - int(green_of(b))),
                                        std::abs(int(blue_of(a)) - int(blue_of(b)))});
                worst = std::max(worst, d);
                if (d > 1 && off++ < 3)
                    ADD_FAILURE() << c.width << " x " << c.height << " at " << c.film_frame
                                  << ": pixel (" << x << ", " << y << ") is " << std::hex << a
                                  << ", the reference " << b;
            }
        EXPECT_LE(worst, 1) << c.width << " x " << c.height << " at " << c.film_frame;
        clean_film_test::dump_frame(fast, "reference-" + std::to_string(c.width));
    }
}

}  // namespace
}  // namespace vb
