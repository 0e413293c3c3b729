#include "figure.h"

#include <algorithm>
#include <cmath>

namespace vb::demo {

namespace {

constexpr std::int32_t kTile = 16;

// A part whose distance at a tile's centre exceeds this cannot reach any pixel of the tile: half
// the tile's diagonal is 11.3 pixels, doubled because the ellipse distance is only an estimate.
double reach_of(const Part& part) { return 2 * kTile * M_SQRT1_2 + part.softness; }

Color paint_pixel(const Figure& figure, const std::vector<std::size_t>& parts, Vec p,
                  std::vector<double>& distance, bool& inside) {
    // The lowest outline part that holds the pixel lays the ground colour, hard-edged; every
    // later part blends over it by how much of it the pixel covers.
    std::size_t ground = parts.size();
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const Part& part = figure[parts[k]];
        distance[k] = part.shape(p);
        if (ground == parts.size() && part.outline && distance[k] <= 0) ground = k;
    }
    inside = ground < parts.size();
    if (!inside) return 0;
    Color c = figure[parts[ground]].fill(p, distance[ground]);
    for (std::size_t k = ground + 1; k < parts.size(); ++k) {
        const Part& part = figure[parts[k]];
        const double cover = std::clamp(0.5 - distance[k] / part.softness, 0.0, 1.0) * part.opacity;
        if (cover > 0) c = mix(c, part.fill(p, distance[k]), cover);
    }
    return c;
}

}  // namespace

FigureImage render_figure(const Figure& figure, Color background) {
    FigureImage image{Picture(kFigureWidth, kFigureHeight, background), MaskGrid()};
    std::vector<std::size_t> near;
    std::vector<double> distance(figure.size());
    for (std::int32_t ty = 0; ty < kFigureHeight; ty += kTile) {
        for (std::int32_t tx = 0; tx < kFigureWidth; tx += kTile) {
            const Vec centre{tx + (kTile - 1) / 2.0, ty + (kTile - 1) / 2.0};
            near.clear();
            for (std::size_t i = 0; i < figure.size(); ++i)
                if (figure[i].shape(centre) <= reach_of(figure[i])) near.push_back(i);
            if (near.empty()) continue;
            const std::int32_t bottom = std::min(ty + kTile, kFigureHeight);
            const std::int32_t right = std::min(tx + kTile, kFigureWidth);
            for (std::int32_t y = ty; y < bottom; ++y) {
                for (std::int32_t x = tx; x < right; ++x) {
                    bool inside = false;
                    Color c = paint_pixel(figure, near, {double(x), double(y)}, distance, inside);
                    if (!inside) continue;
                    if (c == background) c ^= 1;  // one step of blue keeps it apart
                    image.picture.set_pixel(x, y, c);
                    // Pixel column 0 and row 0 have no cell; the grid ignores them.
                    image.mask.set_cell(x, y, 1);
                }
            }
        }
    }
    return image;
}

}  // namespace vb::demo
