#include <gtest/gtest.h>

#include <cmath>

#include "clean_film/clean_film_renderer.h"
#include "clean_film/clean_film_view.h"
#include "clean_film_fixture.h"
#include "film/draw_layer.h"
#include "film/film.h"
#include "film/projection.h"
#include "platform/memory_canvas.h"

namespace vb {
namespace {

// Pictures of upright stripes 49 pixels wide, of seven colours and a different order in each
// picture, so that a picture drawn the wrong way round, the wrong picture or a stripe out of place
// shows.
Picture striped(std::int32_t shift) {
    const Color colors[7] = {rgb(230, 40, 40),  rgb(40, 200, 60),  rgb(40, 60, 230),
                             rgb(240, 220, 40), rgb(200, 40, 200), rgb(40, 220, 220),
                             rgb(250, 250, 250)};
    Picture p(736, 533);
    for (std::int32_t y = 0; y < 533; ++y)
        for (std::int32_t x = 0; x < 736; ++x) p.set_pixel(x, y, colors[(x / 49 + shift) % 7]);
    return p;
}

// At 696 x 480 the clean film shows the window pixel for pixel (scale 1). At the film's frames
// whose orbit angles are whole, its frame is the film's frame on a blank window, but for the
// rounding of the corners and the sway (half a pixel at most) and the edges: every pixel more than
// two pixels from a stripe's edge or the panel's outline is the film's exactly, whichever way each
// layer runs.
TEST(CleanFilmRenderer, AtTheWindowsSizeItIsTheCapturedFilmsFrameWithoutItsWindow) {
    constexpr Color kBlank = rgb(0, 0, 0);
    CleanFilmScene scene;
    scene.first_figure = striped(0);
    scene.back = striped(2);
    scene.second_figure = striped(4);
    scene.background = Picture(8, 8, kBlank);
    scene.secondary = clean_film_test::filled_mask(1);
    // The second layer over the panel's upper half only, to see the first beneath.
    for (std::int32_t x = 1; x <= MaskGrid::kWidth; ++x)
        for (std::int32_t y = 1; y <= 260; ++y) scene.primary.set_cell(x, y, 1);
    scene.amplitudes = MotionAmplitudes{30.4, -20.2, 25.6, -10.7};
    CleanFilmOptions options;
    options.width = 696;
    options.height = 480;
    CleanFilmRenderer renderer(scene, options);
    const LayerMask first_marks(scene.secondary), second_marks(scene.primary);

    for (const FrameIndex f : {0, 25, 50, 75, 100}) {
        MemoryCanvas window(696, 480, kBlank);
        const PanelScreenCorners c =
            ProjectPanelCorners(PanelGeometry{}, CameraPoseForAngle(OrbitAngle(f)));
        const Sway sway = sway_for_frame(f, scene.amplitudes);
        DrawLayer(window, first_marks, c.BaseLeft.x, c.TopRight.x, c.BaseLeft.y, scene.first_figure,
                  scene.back, sway.x, sway.y);
        DrawLayer(window, second_marks, c.TopRight.x, c.BaseLeft.x, c.BaseLeft.y,
                  scene.second_figure, scene.back, sway.x, sway.y);
        const Picture& film = window.surface();
        Picture clean;
        renderer.render_at(f, clean);
        clean_film_test::dump_frame(clean, "window-size-" + std::to_string(f));

        // Near an edge of a stripe, of the panel or of the second layer's marks, in the film.
        const auto near_an_edge = [&](std::int32_t x, std::int32_t y) {
            for (std::int32_t ny = y - 2; ny <= y + 2; ++ny)
                for (std::int32_t nx = x - 2; nx <= x + 2; ++nx)
                    if (!film.contains(nx, ny) || film.pixel(nx, ny) != film.pixel(x, y))
                        return true;
            return false;
        };
        std::int32_t compared = 0;
        for (std::int32_t y = 0; y < 480; ++y)
            for (std::int32_t x = 0; x < 696; ++x) {
                if (near_an_edge(x, y)) continue;
                ASSERT_EQ(clean.pixel(x, y), film.pixel(x, y))
                    << "frame " << f << " at " << x << ", " << y;
                compared += film.pixel(x, y) != kBlank;
            }
        // Most of the panel was compared.
        EXPECT_GT(compared, 696 * 480 / 4) << f;
    }
}

}  // namespace
}  // namespace vb
