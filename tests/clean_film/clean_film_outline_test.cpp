#include <gtest/gtest.h>

#include <cmath>

#include "clean_film/background_cover.h"
#include "clean_film/clean_film_renderer.h"
#include "clean_film/clean_film_view.h"
#include "clean_film_fixture.h"
#include "film/film.h"
#include "film/projection.h"

namespace vb {
namespace {

using clean_film_test::cover_of;
using clean_film_test::plain_scene;

constexpr Color kPanel = rgb(200, 40, 40);
constexpr Color kBehind = rgb(20, 90, 200);

struct Size {
    std::int32_t width, height;
};
// Shrunk, the default, and the two video sizes whose panel spans well over 735 output columns.
constexpr Size kSizes[] = {{480, 270}, {1280, 720}, {1920, 1080}, {3840, 2160}};
constexpr double kFilmFrames[] = {0, 25, 50, 75, 100};

Picture frame_at(const CleanFilmScene& scene, Size size, double film_frame) {
    CleanFilmOptions options;
    options.width = size.width;
    options.height = size.height;
    CleanFilmRenderer renderer(scene, options);
    Picture frame;
    renderer.render_at(film_frame, frame);
    return frame;
}

// The panel's edges along a row or a column of the frame, to a fraction of a pixel: the first
// pixel it touches less the part of it left uncovered, the last one plus the part covered.
struct Edges {
    double first = 0, last = 0;
    bool found = false;
};
template <typename PixelAt>
Edges edges_along(std::int32_t count, PixelAt pixel_at) {
    Edges e;
    for (std::int32_t k = 0; k < count; ++k) {
        const double cover = cover_of(pixel_at(k), kPanel, kBehind);
        if (cover <= 0.002) continue;
        if (!e.found) e.first = k + (1 - cover);
        e.found = true;
        e.last = k + cover;
    }
    return e;
}

// Where the film puts the first layer's outermost columns and rows, unrounded, in output pixels:
// rightwards from XStart to XEnd, leftwards from XEnd - 1 to XStart + 1 (the film's mirrored
// layer reaches a pixel further each way); rows from YBase + 1 to YBase + 533.
struct Outline {
    double left, right, top, bottom;
};
Outline film_outline(double f, const MotionAmplitudes& amplitudes, Size size) {
    const double s = std::min(size.height / 480.0, size.width / 696.0);
    const double window_left = 348 - size.width / (2 * s), window_top = 240 - size.height / (2 * s);
    const CameraPose pose = CameraPoseForAngle(f * 7.2);
    const PanelGeometry panel;
    const ScreenPosition base_left = ProjectPointUnrounded(panel.BaseLeft(), pose);
    const ScreenPosition top_right = ProjectPointUnrounded(panel.TopRight(), pose);
    const Sway sway = sway_at(f, amplitudes);
    const double XStart = base_left.x, XEnd = top_right.x;
    const bool rightward = XEnd > XStart;
    const double left = (rightward ? XStart : XEnd - 1) + sway.x;
    const double right = (rightward ? XEnd : XStart + 1) + sway.x;
    const double top = base_left.y + 1 + sway.y, bottom = base_left.y + 533 + sway.y;
    return Outline{(left - window_left) * s, (right - window_left) * s, (top - window_top) * s,
                   (bottom - window_top) * s};
}

// A fully marked picture of one colour over a background of another: one solid region, every
// pixel inside the outline of the panel's colour exactly, every pixel beyond it the background's,
// each row one run of covered pixels with no gap and a sharp edge, at every size and film time.
TEST(CleanFilmRenderer, APanelOfOneColourIsOneSolidRegionAtEveryScale) {
    const CleanFilmScene scene = plain_scene(kPanel, kBehind);
    for (const Size size : kSizes) {
        CleanFilmOptions options;
        options.width = size.width;
        options.height = size.height;
        CleanFilmRenderer renderer(scene, options);
        for (const double f : kFilmFrames) {
            Picture frame;
            renderer.render_at(f, frame);
            std::int32_t rows_with_panel = 0;
            for (std::int32_t y = 0; y < size.height; ++y) {
                const Color* row = frame.row(y);
                std::int32_t first = -1, last = -1, solid_first = -1, solid_last = -1;
                for (std::int32_t x = 0; x < size.width; ++x) {
                    if (row[x] != kBehind) {
                        if (first < 0) first = x;
                        last = x;
                    }
                    if (row[x] == kPanel) {
                        if (solid_first < 0) solid_first = x;
                        solid_last = x;
                    }
                }
                if (first < 0) continue;
                ++rows_with_panel;
                // Between the edges nothing of the background shows through, and the solid part
                // is whole: only the edge pixels may be mixed.
                for (std::int32_t x = first; x <= last; ++x)
                    ASSERT_NE(row[x], kBehind)
                        << size.width << " at " << f << ": gap at " << x << ", " << y;
                if (solid_first < 0) continue;
                for (std::int32_t x = solid_first; x <= solid_last; ++x)
                    ASSERT_EQ(row[x], kPanel)
                        << size.width << " at " << f << ": hole at " << x << ", " << y;
                // One pixel of the edge mixed, but near the top and the bottom, where the
                // corners are cut round.
                const Outline outline = film_outline(f, scene.amplitudes, size);
                if (std::fabs(y + 0.5 - outline.top) < 2 || std::fabs(y + 0.5 - outline.bottom) < 2)
                    continue;
                EXPECT_LE(solid_first - first, 1) << size.width << " at " << f << ", row " << y;
                EXPECT_LE(last - solid_last, 1) << size.width << " at " << f << ", row " << y;
            }
            // The panel (532 window rows, partly below the window) fills most rows.
            EXPECT_GT(rows_with_panel, size.height / 2) << size.width << " at " << f;
            if (size.width == 3840 && f == 0) clean_film_test::dump_frame(frame, "solid-3840");
        }
    }
}

void expect_outline(const CleanFilmScene& scene, Size size, double f) {
    const Picture frame = frame_at(scene, size, f);
    const Outline expected = film_outline(f, scene.amplitudes, size);
    const std::string where = std::to_string(size.width) + " at " + std::to_string(f);
    // An edge beyond the frame is the frame's.
    const double left = std::max(expected.left, 0.0),
                 right = std::min(expected.right, 1.0 * size.width);
    const double top = std::max(expected.top, 0.0),
                 bottom = std::min(expected.bottom, 1.0 * size.height);
    // Along a row through the middle of the panel's visible part, and a column through it.
    const std::int32_t y = std::int32_t((top + bottom) / 2);
    const std::int32_t x = std::int32_t((left + right) / 2);
    const Edges across = edges_along(size.width, [&](std::int32_t k) { return frame.pixel(k, y); });
    const Edges down = edges_along(size.height, [&](std::int32_t k) { return frame.pixel(x, k); });
    ASSERT_TRUE(across.found && down.found) << where;
    EXPECT_NEAR(across.first, left, 1) << where;
    EXPECT_NEAR(across.last, right, 1) << where;
    EXPECT_NEAR(down.first, top, 1) << where;
    EXPECT_NEAR(down.last, bottom, 1) << where;
}

TEST(CleanFilmRenderer, ThePanelLandsWhereTheProjectionPutsItScaled) {
    const CleanFilmScene scene = plain_scene(kPanel, kBehind);
    for (const Size size : {kSizes[1], kSizes[2]})
        for (const double f : kFilmFrames) expect_outline(scene, size, f);
}

TEST(CleanFilmRenderer, TheSwayMovesThePanelAsTheFilmsSwayDoes) {
    CleanFilmScene scene = plain_scene(kPanel, kBehind);
    scene.amplitudes = MotionAmplitudes{180, -120, -150, -90};
    // The film's own sway at its whole frames, unrounded, is the renderer's.
    for (const FrameIndex f : {0, 12, 37, 50, 51, 63, 88}) {
        const FramePlacement p = placement_at(f, scene.amplitudes);
        const Sway film = sway_for_frame(f, scene.amplitudes);
        EXPECT_EQ(p.sway.x, film.x) << f;
        EXPECT_EQ(p.sway.y, film.y) << f;
    }
    // Near the top of each turn's swing, the outline follows it.
    for (const double f : {12.0, 12.5, 37.0, 63.0, 88.0}) expect_outline(scene, kSizes[1], f);
}

// At the film's whole frames with whole orbit angles, the unrounded corners round to the film's.
TEST(CleanFilmView, ThePlacementRoundsToTheFilmsCorners) {
    for (const FrameIndex f : {0, 25, 50, 75, 100}) {
        const FramePlacement p = placement_at(f, MotionAmplitudes{});
        const PanelScreenCorners film =
            ProjectPanelCorners(PanelGeometry{}, CameraPoseForAngle(OrbitAngle(f)));
        EXPECT_EQ(std::lround(p.BaseLeftX), film.BaseLeft.x) << f;
        EXPECT_EQ(std::lround(p.BaseLeftY), film.BaseLeft.y) << f;
        EXPECT_EQ(std::lround(p.TopRightX), film.TopRight.x) << f;
    }
}

TEST(CleanFilmView, TheFrameShowsTheWindowsHeightAndMoreSidewaysWhenWider) {
    const OutputView wide = output_view(1920, 1080);
    EXPECT_DOUBLE_EQ(wide.scale, 2.25);
    EXPECT_DOUBLE_EQ(wide.top, 0);
    EXPECT_LT(wide.left, 0);
    EXPECT_DOUBLE_EQ(wide.left + 1920 / wide.scale, 696 - wide.left);
    // Narrower than the window's shape: all of its width, more above and below.
    const OutputView square = output_view(696, 696);
    EXPECT_DOUBLE_EQ(square.scale, 1);
    EXPECT_DOUBLE_EQ(square.left, 0);
    EXPECT_DOUBLE_EQ(square.top, 240 - 348);
}

TEST(CleanFilmRenderer, TheBackgroundShowsOutsideThePanel) {
    CleanFilmScene scene = plain_scene(kPanel, kBehind);
    // A background of two halves, to see it centred and scaled.
    scene.background = Picture(100, 50, kBehind);
    for (std::int32_t y = 0; y < 50; ++y)
        for (std::int32_t x = 50; x < 100; ++x) scene.background.set_pixel(x, y, clWhite);
    const Size size{640, 360};
    const Picture cover = cover_with_background(scene.background, size.width, size.height);
    EXPECT_EQ(cover.pixel(0, 0), kBehind);
    EXPECT_EQ(cover.pixel(639, 359), clWhite);
    const Picture frame = frame_at(scene, size, 25);
    const Outline panel = film_outline(25, scene.amplitudes, size);
    std::int32_t outside = 0;
    for (std::int32_t y = 0; y < size.height; ++y)
        for (std::int32_t x = 0; x < size.width; ++x)
            if (x < panel.left - 1 || x > panel.right + 1 || y < panel.top - 1) {
                ASSERT_EQ(frame.pixel(x, y), cover.pixel(x, y)) << x << ", " << y;
                ++outside;
            }
    EXPECT_GT(outside, size.width * size.height / 3);
    // Without marks the film is the background alone.
    scene.secondary = MaskGrid{};
    EXPECT_EQ(frame_at(scene, size, 25), cover);
}

TEST(CleanFilmRenderer, TrailAccumulatesTheDefaultDoesNot) {
    const CleanFilmScene scene = plain_scene(kPanel, kBehind);
    CleanFilmOptions options;
    options.width = 320;
    options.height = 180;
    options.fps = 2;
    options.seconds = 4;  // 8 frames, film times 0, 14.3, ... 100
    CleanFilmRenderer fresh(scene, options);
    options.trail = true;
    CleanFilmRenderer trail(scene, options);
    ASSERT_EQ(trail.frame_count(), 8);

    Picture first_fresh, first_trail;
    fresh.render(0, first_fresh);
    trail.render(0, first_trail);
    EXPECT_EQ(first_trail, first_fresh);
    // Where frame 0 had the panel, a later frame without it shows the background afresh and the
    // panel still with trail; nothing of the panel ever goes with trail.
    Picture later_fresh, later_trail;
    bool panel_left_behind = false;
    for (std::int32_t index = 1; index < 8; ++index) {
        fresh.render(index, later_fresh);
        trail.render(index, later_trail);
        for (std::int32_t y = 0; y < 180; ++y)
            for (std::int32_t x = 0; x < 320; ++x) {
                const bool had_panel = first_fresh.pixel(x, y) == kPanel;
                if (had_panel) {
                    ASSERT_EQ(later_trail.pixel(x, y), kPanel) << index;
                }
                if (had_panel && later_fresh.pixel(x, y) == kBehind) panel_left_behind = true;
                if (later_trail.pixel(x, y) == kBehind) {
                    ASSERT_EQ(later_fresh.pixel(x, y), kBehind) << index;
                }
            }
    }
    EXPECT_TRUE(panel_left_behind);
    // A second pass begins afresh at frame 0, and a frame asked out of order is the same frame.
    Picture again;
    trail.render(0, again);
    EXPECT_EQ(again, first_trail);
    trail.render(7, again);
    EXPECT_EQ(again, later_trail);
}

}  // namespace
}  // namespace vb
