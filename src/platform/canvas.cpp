#include "platform/canvas.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace vb {

namespace {

// Nearest-neighbour source index for target offset `t` of `target_size`, over `source_size`.
std::int32_t nearest(std::int64_t t, std::int64_t target_size, std::int64_t source_size) {
    return static_cast<std::int32_t>(t * source_size / target_size);
}

constexpr std::int32_t kOffPicture = -1;

// The source index of each target position from..to-1 along one axis: the target runs from
// dest_start over dest_size positions, the source from source_start over source_size, and the
// picture has `limit` positions along that axis. kOffPicture where the source lies outside it.
std::vector<std::int32_t> source_indices(std::int32_t from, std::int32_t to,
                                         std::int32_t dest_start, std::int32_t dest_size,
                                         std::int32_t source_start, std::int32_t source_size,
                                         std::int32_t limit) {
    std::vector<std::int32_t> indices(static_cast<std::size_t>(to - from));
    for (std::int32_t t = from; t < to; ++t) {
        const std::int32_t s = source_start + nearest(t - dest_start, dest_size, source_size);
        indices[static_cast<std::size_t>(t - from)] = (s >= 0 && s < limit) ? s : kOffPicture;
    }
    return indices;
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
    // Only the visible part is computed: a stretched picture can be many times the window's size.
    const Rect visible = dest.intersect(client_rect());
    if (visible.empty()) return;
    // The division stays out of the pixel loop: one source index per visible column and row.
    const std::vector<std::int32_t> columns =
        source_indices(visible.left, visible.right, dest.left, dest.width(), source.left,
                       source.width(), picture.width());
    const std::vector<std::int32_t> rows =
        source_indices(visible.top, visible.bottom, dest.top, dest.height(), source.top,
                       source.height(), picture.height());
    const auto off_picture = [](std::int32_t i) { return i == kOffPicture; };
    const bool source_inside = std::none_of(columns.begin(), columns.end(), off_picture) &&
                               std::none_of(rows.begin(), rows.end(), off_picture);
    // Where the source runs off the picture the surface keeps its pixels, so they are read first.
    Picture image =
        source_inside ? Picture::unset(visible.width(), visible.height()) : read_pixels(visible);
    const std::size_t width = columns.size();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        Color* out = image.row(static_cast<std::int32_t>(r));
        if (rows[r] == kOffPicture) continue;
        const Color* in = picture.row(rows[r]);
        if (!source_inside) {
            for (std::size_t c = 0; c < width; ++c)
                if (columns[c] != kOffPicture) out[c] = in[columns[c]];
        } else if (r > 0 && rows[r] == rows[r - 1]) {
            // An enlarged picture repeats its rows: copy the row just made.
            std::copy(out - width, out, out);
        } else {
            for (std::size_t c = 0; c < width; ++c) out[c] = in[columns[c]];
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
    paint_area(batch.bounds(), [&](const Rect& part, Color* pixels, std::ptrdiff_t stride) {
        apply_batch(batch, part, pixels, stride);
    });
}

void Canvas::paint_area(const Rect& area, const AreaPainter& paint) {
    const Rect part = area.intersect(client_rect());
    if (part.empty()) return;
    paint_client_area(part, paint);
}

void Canvas::paint_client_area(const Rect& area, const AreaPainter& paint) {
    Picture image = read_pixels(area);
    paint(area, image.pixels().data(), area.width());
    write_pixels(image, Point{area.left, area.top});
}

void Canvas::apply_batch(const PixelBatch& batch, const Rect& area, Color* pixels,
                         std::ptrdiff_t stride) {
    const Color* colors = batch.colors().data();
    for (const PixelBatch::Run& run : batch.runs()) {
        if (run.x < area.left || run.x >= area.right) continue;
        // The run's rows that lie in the area, and where its colours for them start.
        const std::int32_t from = std::max(run.y, area.top);
        const std::int32_t to = std::min(run.y + run.count, area.bottom);
        if (from >= to) continue;
        const Color* in = colors + run.first + (from - run.y);
        Color* out = pixels + (from - area.top) * stride + (run.x - area.left);
        for (std::int32_t y = from; y < to; ++y, out += stride) *out = *in++;
    }
}

}  // namespace vb
