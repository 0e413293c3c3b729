/*
 * Converts between view pixels and image pixels under a zoom and a scroll, and paints the view
 * through that conversion. The scroll is counted in view pixels, so it is added before dividing by
 * the zoom and subtracted after multiplying. render_view() walks view pixels and looks up the
 * image pixel under each, which leaves no gaps when zoomed in and skips image pixels when zoomed
 * out.
 */
#include "editor/view_transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "editor/view_image.h"

namespace vb::editor {

namespace {

// Ascending, with kMinZoom and kMaxZoom at the ends: both step functions return the first match of
// their scan and rely on this order.
constexpr std::array<double, 11> kZoomSteps{0.25, 1.0 / 3, 0.5, 2.0 / 3, 1.0, 1.5,
                                            2.0,  3.0,     4.0, 6.0,     8.0};

// The checkerboard's squares, in view pixels, and their two greys.
constexpr std::int32_t kCheckerSquare = 8;
constexpr Color kCheckerLight = rgb(204, 204, 204);
constexpr Color kCheckerDark = rgb(153, 153, 153);

std::int32_t floor_div(std::int32_t v, double zoom) {
    // A plain cast would round towards zero: at zoom 2, view position -1 must give image pixel -1,
    // not 0, or the image's first column would spread beyond its edge.
    return std::int32_t(std::floor(double(v) / zoom));
}

}  // namespace

double zoom_in_step(double zoom) {
    for (const double step : kZoomSteps)
        if (step > zoom * 1.0001) return step;
    return kMaxZoom;
}

double zoom_out_step(double zoom) {
    for (auto it = kZoomSteps.rbegin(); it != kZoomSteps.rend(); ++it)
        if (*it < zoom * 0.9999) return *it;
    return kMinZoom;
}

Point ViewTransform::image_point(std::int32_t vx, std::int32_t vy) const {
    return Point{floor_div(vx + scroll.x, zoom), floor_div(vy + scroll.y, zoom)};
}

Rect ViewTransform::view_rect(const Rect& area) const {
    if (area.empty()) return Rect{};
    // One view pixel more on each side than the products give, so that rounding in the
    // division of image_point() never leaves a pixel of the area outside.
    return Rect{std::int32_t(std::floor(area.left * zoom)) - scroll.x - 1,
                std::int32_t(std::floor(area.top * zoom)) - scroll.y - 1,
                std::int32_t(std::ceil(area.right * zoom)) - scroll.x + 1,
                std::int32_t(std::ceil(area.bottom * zoom)) - scroll.y + 1};
}

Point ViewTransform::view_point(std::int32_t px, std::int32_t py) const {
    // Rounding up finds the first view pixel that image_point() maps to px: at zoom 1.5, pixel 1
    // starts at view pixel 2, since 1 / 1.5 still falls in pixel 0.
    return Point{std::int32_t(std::ceil(px * zoom)) - scroll.x,
                 std::int32_t(std::ceil(py * zoom)) - scroll.y};
}

Point ViewTransform::view_centre(std::int32_t px, std::int32_t py) const {
    return Point{std::int32_t(std::floor((px + 0.5) * zoom)) - scroll.x,
                 std::int32_t(std::floor((py + 0.5) * zoom)) - scroll.y};
}

std::int32_t ViewTransform::content_width() const {
    return std::int32_t(std::ceil(kImageWidth * zoom));
}

std::int32_t ViewTransform::content_height() const {
    return std::int32_t(std::ceil(kImageHeight * zoom));
}

void ViewTransform::zoom_around(double new_zoom, Point anchor) {
    new_zoom = std::clamp(new_zoom, kMinZoom, kMaxZoom);
    // The image point under the anchor has to be taken with the old zoom, before it is replaced.
    // With no scroll, going from 1 to 2 around x = 100 gives a scroll of 100. Zooming out can make
    // the scroll negative until clamp_scroll() is called.
    const double ix = (anchor.x + scroll.x) / zoom;
    const double iy = (anchor.y + scroll.y) / zoom;
    zoom = new_zoom;
    scroll = Point{std::int32_t(std::lround(ix * zoom)) - anchor.x,
                   std::int32_t(std::lround(iy * zoom)) - anchor.y};
}

void ViewTransform::clamp_scroll(std::int32_t width, std::int32_t height) {
    // The inner max keeps the upper limit from falling below 0, which std::clamp does not allow,
    // when the view is larger than the image.
    scroll.x = std::clamp(scroll.x, 0, std::max(0, content_width() - width));
    scroll.y = std::clamp(scroll.y, 0, std::max(0, content_height() - height));
}

double ViewTransform::fitting_zoom(std::int32_t width, std::int32_t height) {
    const double fit = std::min(double(width) / kImageWidth, double(height) / kImageHeight);
    return std::clamp(fit, kMinZoom, kMaxZoom);
}

void render_view(const Picture& image, const ViewTransform& transform, const Rect& area,
                 Picture& out, Color outside) {
    const Rect a = area.intersect(out.bounds());
    if (a.empty()) return;
    // The image column of each view column, -1 beyond the image.
    std::vector<std::int32_t> columns(std::size_t(a.width()));
    for (std::int32_t vx = a.left; vx < a.right; ++vx) {
        // The column depends on vx alone, so it is worked out once here instead of for every row.
        const std::int32_t px = transform.image_point(vx, 0).x;
        columns[std::size_t(vx - a.left)] = px >= 0 && px < image.width() ? px : -1;
    }
    for (std::int32_t vy = a.top; vy < a.bottom; ++vy) {
        Color* row = out.row(vy) + a.left;
        const std::int32_t py = transform.image_point(0, vy).y;
        if (py < 0 || py >= image.height()) {
            std::fill_n(row, a.width(), outside);
            continue;
        }
        const Color* source = image.row(py);
        // Adding the scroll makes the squares move with the image. The sum is not negative here,
        // because py >= 0, so the integer division rounds down as needed.
        const std::int32_t checker_row = (vy + transform.scroll.y) / kCheckerSquare;
        for (std::int32_t i = 0; i < a.width(); ++i) {
            const std::int32_t px = columns[std::size_t(i)];
            if (px < 0) {
                row[i] = outside;
                continue;
            }
            const Color c = source[px];
            if ((c & kCheckerFlag) == 0) {
                row[i] = c;
                continue;
            }
            const std::int32_t checker_column = (a.left + i + transform.scroll.x) / kCheckerSquare;
            row[i] = (checker_row + checker_column) % 2 == 0 ? kCheckerLight : kCheckerDark;
        }
    }
}

}  // namespace vb::editor
