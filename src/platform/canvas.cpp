#include "platform/canvas.h"

#include <cstdlib>

namespace vb {

namespace {

// Nearest-neighbour source index for target offset `t` of `target_size`, over `source_size`.
std::int32_t nearest(std::int64_t t, std::int64_t target_size, std::int64_t source_size) {
    return static_cast<std::int32_t>(t * source_size / target_size);
}

}  // namespace

void Canvas::line_to(std::int32_t x, std::int32_t y) {
    const Point from = position_;
    position_ = Point{x, y};
    std::int64_t dx = std::llabs(std::int64_t(x) - from.x);
    std::int64_t dy = std::llabs(std::int64_t(y) - from.y);
    if (dx == 0 && dy == 0) return;
    const std::int32_t sx = x > from.x ? 1 : -1;
    const std::int32_t sy = y > from.y ? 1 : -1;
    PixelBatch batch;
    std::int32_t cx = from.x;
    std::int32_t cy = from.y;
    // Bresenham, stopping before the end point.
    std::int64_t err = dx - dy;
    while (!(cx == x && cy == y)) {
        batch.add(cx, cy, pen_);
        const std::int64_t e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            cx += sx;
        }
        if (e2 < dx) {
            err += dx;
            cy += sy;
        }
    }
    draw_batch(batch);
}

void Canvas::copy_rect(const Rect& dest, const Picture& picture, const Rect& source) {
    if (dest.empty() || source.empty()) return;
    const Rect visible = dest.intersect(client_rect());
    if (visible.empty()) return;
    const bool one_to_one = dest.width() == source.width() && dest.height() == source.height();
    const auto source_x = [&](std::int32_t x) {
        return source.left + (one_to_one ? x - dest.left
                                         : nearest(x - dest.left, dest.width(), source.width()));
    };
    const auto source_y = [&](std::int32_t y) {
        return source.top + (one_to_one ? y - dest.top
                                        : nearest(y - dest.top, dest.height(), source.height()));
    };
    const bool source_inside =
        picture.contains(source_x(visible.left), source_y(visible.top)) &&
        picture.contains(source_x(visible.right - 1), source_y(visible.bottom - 1));
    // Where the source runs off the picture the surface keeps its pixels, so they are read first.
    Picture image = source_inside ? Picture(visible.width(), visible.height()) : read_pixels(visible);
    for (std::int32_t y = visible.top; y < visible.bottom; ++y) {
        const std::int32_t py = source_y(y);
        Color* out = image.row(y - visible.top);
        for (std::int32_t x = visible.left; x < visible.right; ++x) {
            const std::int32_t px = source_x(x);
            if (picture.contains(px, py)) out[x - visible.left] = picture.pixel(px, py);
        }
    }
    write_pixels(image, Point{visible.left, visible.top});
}

void Canvas::stretch_draw(const Rect& dest, const Picture& picture) {
    if (picture.empty()) return;
    copy_rect(dest, picture, picture.bounds());
}

void Canvas::draw_batch(const PixelBatch& batch) {
    if (batch.empty()) return;
    const Rect area = batch.bounds().intersect(client_rect());
    if (area.empty()) return;
    Picture image = read_pixels(area);
    const std::int32_t w = area.width();
    Color* pixels = image.pixels().data();
    for (const PixelBatch::Copy& c : batch.copies()) {
        if (!area.contains(c.x, c.y)) continue;
        pixels[std::size_t(c.y - area.top) * std::size_t(w) + std::size_t(c.x - area.left)] =
            c.color;
    }
    write_pixels(image, Point{area.left, area.top});
}

}  // namespace vb
