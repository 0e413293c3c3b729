#include "editor/polygon_fill.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace vb::editor {

namespace {

// The cells whose centres lie on the edge from a to b: the points of the segment with whole
// coordinates, gcd(|dx|, |dy|) steps apart.
void write_edge(MaskGrid& grid, Point a, Point b, std::int32_t value, CellChanges& changes) {
    const std::int64_t dx = std::int64_t(b.x) - a.x;
    const std::int64_t dy = std::int64_t(b.y) - a.y;
    const std::int64_t steps = std::gcd(dx, dy);
    const std::int64_t count = steps == 0 ? 1 : steps + 1;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t x = a.x + (steps == 0 ? 0 : i * (dx / steps));
        const std::int64_t y = a.y + (steps == 0 ? 0 : i * (dy / steps));
        if (x >= 1 && x <= MaskGrid::kWidth && y >= 1 && y <= MaskGrid::kHeight)
            write_cell(grid, std::int32_t(x), std::int32_t(y), value, changes);
    }
}

}  // namespace

CellChanges fill_polygon(MaskGrid& grid, std::span<const Point> vertices, std::int32_t value) {
    CellChanges changes;
    if (vertices.empty()) return changes;
    const auto [min_x, max_x] = std::minmax_element(vertices.begin(), vertices.end(),
                                                    [](Point a, Point b) { return a.x < b.x; });
    const std::int32_t first = std::max(min_x->x, 1);
    const std::int32_t last = std::min(max_x->x, MaskGrid::kWidth);
    // Column by column, the grid's own order: the edges that cross the vertical line through the
    // column's centres, each taken over the half-open range [lower x, upper x) so that a vertex
    // where the outline passes on is counted once and a vertex where it turns back twice or not
    // at all. Between the first and second crossing, the third and fourth and so on, the centres
    // are inside. A crossing at a whole y is a centre on the outline and belongs to the run.
    std::vector<double> crossings;
    for (std::int32_t x = first; x <= last; ++x) {
        crossings.clear();
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            const Point a = vertices[i];
            const Point b = vertices[(i + 1) % vertices.size()];
            if (a.x == b.x) continue;
            if (x < std::min(a.x, b.x) || x >= std::max(a.x, b.x)) continue;
            // The fraction is exact where it is whole and at least 1/|dx| away from a whole
            // number otherwise, so ceil and floor below see it rightly.
            crossings.push_back(a.y + double(std::int64_t(x - a.x) * (b.y - a.y)) / (b.x - a.x));
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
            const double top = std::max(std::ceil(crossings[k]), 1.0);
            const double bottom = std::min(std::floor(crossings[k + 1]), double(MaskGrid::kHeight));
            if (top <= bottom)
                write_column_span(grid, x, std::int32_t(top), std::int32_t(bottom) + 1, value,
                                  changes);
        }
    }
    // The outline itself, which the half-open ranges leave out at the polygon's right end and
    // along vertical edges.
    for (std::size_t i = 0; i < vertices.size(); ++i)
        write_edge(grid, vertices[i], vertices[(i + 1) % vertices.size()], value, changes);
    return changes;
}

}  // namespace vb::editor
