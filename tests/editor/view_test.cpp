#include <gtest/gtest.h>

#include "editor/view_image.h"
#include "editor/view_transform.h"

namespace vb::editor {
namespace {

TEST(ViewTransform, ZoomSteps) {
    struct Case {
        double from, in, out;
    };
    const Case cases[] = {
        {1.0, 1.5, 2.0 / 3},
        {0.25, 1.0 / 3, 0.25},
        {8.0, 8.0, 6.0},
        {0.9, 1.0, 2.0 / 3},  // from a fitting zoom between two steps
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(zoom_in_step(c.from), c.in) << c.from;
        EXPECT_DOUBLE_EQ(zoom_out_step(c.from), c.out) << c.from;
    }
}

// Every view pixel of view_rect(area) that maps into the area lies inside it, and every view pixel
// that maps into the area is inside view_rect(area): the view draws again all that changed.
TEST(ViewTransform, ViewRectHoldsEveryViewPixelOfAnArea) {
    const double zooms[] = {0.25, 1.0 / 3, 0.5, 2.0 / 3, 1.0, 1.5, 3.0, 8.0, 0.8137};
    const Rect areas[] = {{0, 0, 1, 1}, {100, 200, 101, 201}, {35, 7, 90, 61}, {0, 0, 737, 534}};
    for (const double zoom : zooms) {
        const ViewTransform t{zoom, Point{13, 29}};
        for (const Rect& area : areas) {
            const Rect v = t.view_rect(area);
            for (std::int32_t vy = v.top - 20; vy < v.bottom + 20; ++vy)
                for (std::int32_t vx = v.left - 20; vx < v.right + 20; ++vx) {
                    const Point p = t.image_point(vx, vy);
                    if (area.contains(p.x, p.y) && !v.contains(vx, vy)) {
                        ADD_FAILURE() << "zoom " << zoom << ": view pixel " << vx << "," << vy;
                        return;
                    }
                }
            // From 100 % up, every image pixel has view pixels, and the first shows it.
            if (zoom < 1) continue;
            const Point first = t.view_point(area.left, area.top);
            EXPECT_EQ(t.image_point(first.x, first.y), (Point{area.left, area.top})) << zoom;
        }
    }
}

TEST(ViewTransform, ZoomAroundKeepsThePointUnderThePointer) {
    ViewTransform t{1.0, Point{0, 0}};
    const Point anchor{300, 200};
    const Point under = t.image_point(anchor.x, anchor.y);
    for (const double zoom : {2.0, 8.0, 0.5, 0.25, 3.0}) {
        t.zoom_around(zoom, anchor);
        EXPECT_EQ(t.image_point(anchor.x, anchor.y), under) << zoom;
    }
    t.zoom_around(100.0, anchor);
    EXPECT_DOUBLE_EQ(t.zoom, kMaxZoom);
}

TEST(ViewTransform, ScrollStaysWithinTheImage) {
    ViewTransform t{2.0, Point{-50, 99999}};
    t.clamp_scroll(400, 300);
    EXPECT_EQ(t.scroll, (Point{0, 2 * kImageHeight - 300}));
    t.zoom = 0.5;
    t.clamp_scroll(400, 300);
    EXPECT_EQ(t.scroll, (Point{0, 0})) << "a view larger than the image shows it from its corner";
    EXPECT_DOUBLE_EQ(ViewTransform::fitting_zoom(737, 1000), 1.0);
    EXPECT_DOUBLE_EQ(ViewTransform::fitting_zoom(10, 10), kMinZoom);
}

TEST(ViewImage, TintCutoutAndNeutralBackground) {
    Picture picture(3, 3, rgb(200, 100, 0));
    MaskGrid grid;
    grid.set_cell(1, 1, 1);
    grid.set_cell(2, 1, 2);
    grid.set_cell(5, 5, 1);  // beyond the small picture
    Picture image(kImageWidth, kImageHeight, clWhite);
    compose(image, picture, grid, ViewMode::kTint, kImageBounds);
    EXPECT_EQ(image.pixel(1, 1), rgb((200 + 40) / 2, (100 + 220) / 2, (0 + 40) / 2));
    EXPECT_EQ(image.pixel(2, 1), rgb(200, 100, 0)) << "a 2 is not marked";
    EXPECT_EQ(image.pixel(0, 0), rgb(200, 100, 0)) << "the picture's corner has no cell";
    EXPECT_EQ(image.pixel(4, 4), kNeutral);
    EXPECT_EQ(image.pixel(5, 5), rgb((128 + 40) / 2, (128 + 220) / 2, (128 + 40) / 2));
    compose(image, picture, grid, ViewMode::kCutout, kImageBounds);
    EXPECT_EQ(image.pixel(1, 1), rgb(200, 100, 0));
    EXPECT_EQ(image.pixel(2, 1), kCheckerFlag);
    EXPECT_EQ(image.pixel(0, 0), kCheckerFlag) << "the film never shows pixel (0, 0)";

    // At 200 %, scrolled by one view pixel: the checkerboard by view pixels, the outside beyond.
    const ViewTransform t{2.0, Point{1, 0}};
    Picture view(2 * kImageWidth + 10, 20, clBlack);
    render_view(image, t, view.bounds(), view, rgb(1, 2, 3));
    EXPECT_EQ(view.pixel(0, 0), rgb(204, 204, 204));  // image pixel (0, 0)
    EXPECT_EQ(view.pixel(1, 2), rgb(200, 100, 0));    // image pixel (1, 1)
    EXPECT_EQ(view.pixel(2, 3), rgb(200, 100, 0));
    EXPECT_EQ(view.pixel(7, 0), rgb(153, 153, 153));  // the second square of the board
    EXPECT_EQ(view.pixel(2 * kImageWidth, 0), rgb(1, 2, 3));
}

}  // namespace
}  // namespace vb::editor
