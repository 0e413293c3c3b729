#include "editor/brush.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace vb::editor {

BrushShape::BrushShape(std::int32_t diameter)
    : diameter_(std::clamp(diameter, kMinBrushDiameter, kMaxBrushDiameter)), reach_(diameter_ / 2) {
    // dx² + dy² <= (d / 2)² in integers: 4 (dx² + dy²) <= d².
    const std::int64_t d2 = std::int64_t(diameter_) * diameter_;
    for (std::int32_t dx = -reach_; dx <= reach_; ++dx) {
        std::int32_t h = 0;
        while (4 * (std::int64_t(dx) * dx + std::int64_t(h + 1) * (h + 1)) <= d2) ++h;
        half_heights_.push_back(h);
    }
}

std::vector<Point> line_cells(Point from, Point to) {
    // Bresenham's line: the error term decides at each step whether x, y or both move.
    std::vector<Point> cells;
    const std::int64_t dx = std::abs(std::int64_t(to.x) - from.x);
    const std::int64_t dy = -std::abs(std::int64_t(to.y) - from.y);
    const std::int32_t sx = from.x < to.x ? 1 : -1;
    const std::int32_t sy = from.y < to.y ? 1 : -1;
    cells.reserve(std::size_t(std::max(dx, -dy)) + 1);
    std::int64_t error = dx + dy;
    Point p = from;
    while (true) {
        cells.push_back(p);
        if (p == to) break;
        const std::int64_t e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            p.x += sx;
        }
        if (e2 <= dx) {
            error += dx;
            p.y += sy;
        }
    }
    return cells;
}

CellChanges paint_dab(MaskGrid& grid, Point centre, const BrushShape& brush, std::int32_t value) {
    return paint_stroke(grid, centre, centre, brush, value);
}

CellChanges paint_stroke(MaskGrid& grid, Point from, Point to, const BrushShape& brush,
                         std::int32_t value) {
    // The dabs along the line overlap column by column: consecutive centres are at most one cell
    // apart, so in every column the dabs that reach it cover one unbroken run of rows. The run is
    // found as the lowest top and the highest bottom over those dabs, and written once.
    constexpr std::int32_t kNone = std::numeric_limits<std::int32_t>::max();
    std::vector<std::int32_t> top(MaskGrid::kWidth + 1, kNone);
    std::vector<std::int32_t> bottom(MaskGrid::kWidth + 1,
                                     std::numeric_limits<std::int32_t>::min());
    const std::int32_t reach = brush.reach();
    for (const Point c : line_cells(from, to)) {
        const std::int32_t first = std::max<std::int64_t>(1, std::int64_t(c.x) - reach);
        const std::int32_t last =
            std::min<std::int64_t>(MaskGrid::kWidth, std::int64_t(c.x) + reach);
        for (std::int32_t x = first; x <= last; ++x) {
            const std::int32_t h = brush.half_height(x - c.x);
            top[x] = std::min<std::int64_t>(top[x], std::int64_t(c.y) - h);
            bottom[x] = std::max<std::int64_t>(bottom[x], std::int64_t(c.y) + h);
        }
    }
    CellChanges changes;
    for (std::int32_t x = 1; x <= MaskGrid::kWidth; ++x) {
        if (top[x] == kNone) continue;
        const std::int32_t y0 = std::max(top[x], 1);
        const std::int32_t y1 = std::min(bottom[x], MaskGrid::kHeight);
        if (y0 <= y1) write_column_span(grid, x, y0, y1 + 1, value, changes);
    }
    return changes;
}

}  // namespace vb::editor
