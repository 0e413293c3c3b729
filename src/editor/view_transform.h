#pragma once

#include <cstdint>

#include "platform/geometry.h"
#include "platform/picture.h"

namespace vb::editor {

inline constexpr double kMinZoom = 0.25;
inline constexpr double kMaxZoom = 8.0;

// The zoom a step of "+" or "-" goes to from `zoom`: the next of 25, 33, 50, 67, 100, 150, 200,
// 300, 400, 600 and 800 % up or down.
double zoom_in_step(double zoom);
double zoom_out_step(double zoom);

// How the view shows the image: `zoom` view pixels per image pixel, and the view scrolled by
// `scroll` view pixels from the image's top-left corner, so view pixel (0, 0) shows image pixel
// image_point(0, 0). Every image pixel covers the view pixels whose position, plus the scroll,
// divided by the zoom, falls in it.
struct ViewTransform {
    double zoom = 1.0;
    Point scroll;

    // The image pixel under view pixel (vx, vy), inside the image or not.
    Point image_point(std::int32_t vx, std::int32_t vy) const;
    // The view pixels that show part of image `area`.
    Rect view_rect(const Rect& area) const;
    // The view pixel at the top-left corner of image pixel (px, py) (from 100 % up; zoomed out,
    // some image pixels have no view pixel of their own), and where the centre of that pixel lies.
    Point view_point(std::int32_t px, std::int32_t py) const;
    Point view_centre(std::int32_t px, std::int32_t py) const;

    // The size of the whole image in view pixels.
    std::int32_t content_width() const;
    std::int32_t content_height() const;

    // Changes the zoom (kept to 25..800 %) and scrolls so that the image point under view pixel
    // `anchor` stays under it.
    void zoom_around(double new_zoom, Point anchor);
    // Keeps the scroll within what a view of `width` x `height` can show: a view larger than the
    // image shows it from its top-left corner.
    void clamp_scroll(std::int32_t width, std::int32_t height);
    // The zoom that shows the whole image in a view of that size.
    static double fitting_zoom(std::int32_t width, std::int32_t height);
};

// Paints view `area` of `out` (the view's own pixels, view-sized) from the composed image: image
// pixels scaled by the transform, the checkerboard where the image asks for it, and `outside`
// beyond the image.
void render_view(const Picture& image, const ViewTransform& transform, const Rect& area,
                 Picture& out, Color outside);

}  // namespace vb::editor
