#include "editor/color_fill.h"

#include <vector>

#include "masks/cell_pixel.h"

namespace vb::editor {

namespace {

// Which cells take part, in the grid's own order (column after column), read from the picture
// row by row as it lies in memory.
std::vector<std::uint8_t> cells_taking_part(const Picture& picture, Color reference,
                                            std::int32_t tolerance) {
    std::vector<std::uint8_t> part(MaskGrid::kCellCount, 0);
    for (std::int32_t y = 1; y <= MaskGrid::kHeight; ++y) {
        for (std::int32_t x = 1; x <= MaskGrid::kWidth; ++x) {
            const Point p = picture_pixel_of_cell(x, y);
            if (!picture.contains(p.x, p.y)) continue;
            if (within_tolerance(picture.pixel(p.x, p.y), reference, tolerance))
                part[std::size_t(x - 1) * MaskGrid::kHeight + std::size_t(y - 1)] = 1;
        }
    }
    return part;
}

bool seed_color(const Picture& picture, Point seed, Color& color) {
    if (!MaskGrid::in_grid(seed.x, seed.y)) return false;
    const Point p = picture_pixel_of_cell(seed.x, seed.y);
    if (!picture.contains(p.x, p.y)) return false;
    color = picture.pixel(p.x, p.y);
    return true;
}

// Writes the runs of cells flagged `flag` in each column.
CellChanges write_flagged(MaskGrid& grid, const std::vector<std::uint8_t>& flags, std::uint8_t flag,
                          std::int32_t value) {
    CellChanges changes;
    for (std::int32_t x = 1; x <= MaskGrid::kWidth; ++x) {
        const std::uint8_t* column = flags.data() + std::size_t(x - 1) * MaskGrid::kHeight;
        std::int32_t y = 1;
        while (y <= MaskGrid::kHeight) {
            while (y <= MaskGrid::kHeight && column[y - 1] != flag) ++y;
            const std::int32_t top = y;
            while (y <= MaskGrid::kHeight && column[y - 1] == flag) ++y;
            if (y > top) write_column_span(grid, x, top, y, value, changes);
        }
    }
    return changes;
}

}  // namespace

CellChanges fill_everywhere(MaskGrid& grid, const Picture& picture, Point seed,
                            std::int32_t tolerance, std::int32_t value) {
    Color reference = 0;
    if (!seed_color(picture, seed, reference)) return {};
    return write_flagged(grid, cells_taking_part(picture, reference, tolerance), 1, value);
}

CellChanges fill_connected(MaskGrid& grid, const Picture& picture, Point seed,
                           std::int32_t tolerance, std::int32_t value) {
    Color reference = 0;
    if (!seed_color(picture, seed, reference)) return {};
    // 1: takes part, not reached yet; 2: reached.
    constexpr std::uint8_t kReached = 2;
    std::vector<std::uint8_t> cells = cells_taking_part(picture, reference, tolerance);
    const auto at = [&cells](std::int32_t x, std::int32_t y) -> std::uint8_t& {
        return cells[std::size_t(x - 1) * MaskGrid::kHeight + std::size_t(y - 1)];
    };
    // A span fill along the columns: a seed grows into the whole run of its column, and each run
    // seeds the runs it touches in the two columns beside it.
    std::vector<Point> seeds{seed};
    while (!seeds.empty()) {
        const Point s = seeds.back();
        seeds.pop_back();
        if (at(s.x, s.y) != 1) continue;
        std::int32_t top = s.y, bottom = s.y;
        while (top > 1 && at(s.x, top - 1) == 1) --top;
        while (bottom < MaskGrid::kHeight && at(s.x, bottom + 1) == 1) ++bottom;
        for (std::int32_t y = top; y <= bottom; ++y) at(s.x, y) = kReached;
        for (const std::int32_t nx : {s.x - 1, s.x + 1}) {
            if (nx < 1 || nx > MaskGrid::kWidth) continue;
            bool in_run = false;
            for (std::int32_t y = top; y <= bottom; ++y) {
                const bool open = at(nx, y) == 1;
                if (open && !in_run) seeds.push_back(Point{nx, y});
                in_run = open;
            }
        }
    }
    return write_flagged(grid, cells, kReached, value);
}

}  // namespace vb::editor
