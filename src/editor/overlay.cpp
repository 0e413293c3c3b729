/*
 * Draws outlines pixel by pixel into a picture. Boxes and open polygons are built from dashed
 * segments, and everything ends in plot(), which drops pixels outside the clip or the picture. The
 * bounds functions at the end mirror the drawing code, so a change to the size of the vertex
 * squares or the circle's rounding has to keep both in step.
 */
#include "editor/overlay.h"

#include <algorithm>
#include <cmath>

#include "editor/brush.h"
#include "platform/color.h"

namespace vb::editor {

namespace {

constexpr std::int32_t kDash = 4;
// The squares on the polygon's points reach this far from them.
constexpr std::int32_t kVertexMark = 2;

// Pixels 0 to 3 are black, 4 to 7 white, 8 to 11 black again.
Color dash_color(std::int64_t i) { return (i / kDash) % 2 == 0 ? clBlack : clWhite; }

void plot(Picture& out, const Rect& clip, std::int32_t x, std::int32_t y, Color c) {
    if (clip.contains(x, y) && out.contains(x, y)) out.set_pixel(x, y, c);
}

// Plots the segment from a to b, its i-th pixel in colour_of(i).
template <class ColorOf>
void plot_line(Picture& out, const Rect& clip, Point a, Point b, ColorOf colour_of) {
    // Segments far beyond the view would take long to walk; none of their pixels show anyway,
    // so only a line crossing the clip is walked.
    const Rect reach{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1,
                     std::max(a.y, b.y) + 1};
    if (reach.intersect(clip).empty()) return;
    std::int64_t i = 0;
    // The index advances over clipped pixels too, so the dashes fall in the same places whatever
    // clip is painted.
    for (const Point p : line_cells(a, b)) plot(out, clip, p.x, p.y, colour_of(i++));
}

}  // namespace

void draw_dashed_line(Picture& out, const Rect& clip, Point a, Point b) {
    plot_line(out, clip, a, b, dash_color);
}

void draw_line(Picture& out, const Rect& clip, Point a, Point b, Color color) {
    plot_line(out, clip, a, b, [color](std::int64_t) { return color; });
}

void draw_dashed_box(Picture& out, const Rect& clip, Point a, Point b) {
    draw_dashed_line(out, clip, a, Point{b.x, a.y});
    draw_dashed_line(out, clip, Point{b.x, a.y}, b);
    draw_dashed_line(out, clip, b, Point{a.x, b.y});
    draw_dashed_line(out, clip, Point{a.x, b.y}, a);
}

void draw_open_polygon(Picture& out, const Rect& clip, std::span<const Point> points) {
    // Written as k + 1 < size because size() - 1 would wrap round for an empty span; a single
    // point gets its square and no segment.
    for (std::size_t k = 0; k + 1 < points.size(); ++k)
        draw_dashed_line(out, clip, points[k], points[k + 1]);
    for (const Point p : points)
        for (std::int32_t dy = -kVertexMark; dy <= kVertexMark; ++dy)
            for (std::int32_t dx = -kVertexMark; dx <= kVertexMark; ++dx) {
                const bool edge = std::abs(dx) == kVertexMark || std::abs(dy) == kVertexMark;
                plot(out, clip, p.x + dx, p.y + dy, edge ? clBlack : clWhite);
            }
}

void draw_dashed_circle(Picture& out, const Rect& clip, Point centre, std::int32_t radius) {
    if (radius < 1) return;
    // Enough steps round the circle that consecutive points touch.
    const std::int64_t steps = std::max<std::int64_t>(8, std::int64_t(std::ceil(8 * radius)));
    for (std::int64_t i = 0; i < steps; ++i) {
        const double angle = 2 * 3.141592653589793 * double(i) / double(steps);
        const auto x = std::int32_t(std::lround(centre.x + radius * std::cos(angle)));
        const auto y = std::int32_t(std::lround(centre.y + radius * std::sin(angle)));
        // Steps lie about 0.8 pixel apart, so halving the index makes each dash 8 steps, some 6
        // pixels.
        plot(out, clip, x, y, dash_color(i / 2));
    }
}

Rect open_polygon_bounds(std::span<const Point> points) {
    if (points.empty()) return Rect{};
    Rect r{points[0].x, points[0].y, points[0].x + 1, points[0].y + 1};
    for (const Point p : points)
        r = Rect{std::min(r.left, p.x), std::min(r.top, p.y), std::max(r.right, p.x + 1),
                 std::max(r.bottom, p.y + 1)};
    // One point at (10, 10) gives 8 to 13 on both axes, the five pixels of its square.
    return Rect{r.left - kVertexMark, r.top - kVertexMark, r.right + kVertexMark,
                r.bottom + kVertexMark};
}

Rect circle_bounds(Point centre, std::int32_t radius) {
    // Right and bottom are exclusive, so + 2 leaves one spare pixel as - 1 does: centre 50, radius
    // 10 gives 39 to 62 for pixels 40 to 60.
    return Rect{centre.x - radius - 1, centre.y - radius - 1, centre.x + radius + 2,
                centre.y + radius + 2};
}

}  // namespace vb::editor
