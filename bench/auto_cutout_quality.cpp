// The automatic cut-out's quality: on photo-like pictures with known figures, the overlap of what
// it finds with the figure (intersection over union) after one drag of the figure's box, after up
// to three correcting strokes placed where the error is largest, and as the scene maker finds it
// with no box at all. Prints the table of bench/README.md.
// GrabCut's result hangs on where the shrunk picture's pixels fall (the same picture moved by a
// pixel found 0.89 or 0.71), so one drag is measured also over the picture moved by up to two
// pixels, the figure and its box with it: the mean of those six finds says more of a setting than
// any one of them. The scene maker's mask is measured so too.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <deque>
#include <vector>

#include "cutout_scenes.h"
#include "editor/auto_cutout.h"
#include "scene_import/auto_mask.h"

namespace {

using namespace vb;
using vb::bench_cutout::Case;

constexpr int kStrokes = 3;
constexpr std::int32_t kBrushRadius = 6;

// Processor time of the process: the machine is shared, and wall time says more of the others.
struct Clock {
    using time_point = std::clock_t;
    static time_point now() { return std::clock(); }
};
double milliseconds_since(std::clock_t start) {
    return 1000.0 * double(std::clock() - start) / CLOCKS_PER_SEC;
}

// The figure's box and 5 % of its width and height on each side.
Rect dragged_box(const MaskGrid& truth) {
    const Rect box = bench_cutout::marked_box(truth);
    const std::int32_t mx = std::int32_t(std::lround(box.width() * 0.05));
    const std::int32_t my = std::int32_t(std::lround(box.height() * 0.05));
    return Rect{box.left - mx, box.top - my, box.right + mx, box.bottom + my};
}

std::size_t index_of(std::int32_t x, std::int32_t y) {
    return std::size_t(x - 1) * MaskGrid::kHeight + std::size_t(y - 1);
}

// A stroke as a user would paint it over the largest wrong part: a brush dragged through its
// deepest cell along the part's long axis, staying inside the part. Returns false when nothing
// is wrong.
bool add_stroke(const MaskGrid& found, const MaskGrid& truth, editor::CutoutHints& hints) {
    const auto wrong = [&](std::int32_t x, std::int32_t y) {
        return MaskGrid::in_grid(x, y) && found.cell(x, y) != truth.cell(x, y);
    };
    std::vector<int> part(MaskGrid::kCellCount, -1);
    std::vector<std::size_t> sizes;
    for (std::int32_t x = 1; x <= MaskGrid::kWidth; ++x)
        for (std::int32_t y = 1; y <= MaskGrid::kHeight; ++y) {
            if (!wrong(x, y) || part[index_of(x, y)] >= 0) continue;
            const int id = int(sizes.size());
            std::size_t size = 0;
            std::deque<Point> queue{Point{x, y}};
            part[index_of(x, y)] = id;
            while (!queue.empty()) {
                const Point p = queue.front();
                queue.pop_front();
                ++size;
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy) {
                        const Point q{p.x + dx, p.y + dy};
                        if (wrong(q.x, q.y) && part[index_of(q.x, q.y)] < 0) {
                            part[index_of(q.x, q.y)] = id;
                            queue.push_back(q);
                        }
                    }
            }
            sizes.push_back(size);
        }
    if (sizes.empty()) return false;
    const int largest = int(std::max_element(sizes.begin(), sizes.end()) - sizes.begin());
    const auto in_part = [&](std::int32_t x, std::int32_t y) {
        return MaskGrid::in_grid(x, y) && part[index_of(x, y)] == largest;
    };

    // Depth: steps to the part's edge; and the part's long axis from its moments.
    std::vector<int> depth(MaskGrid::kCellCount, 0);
    std::deque<Point> queue;
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0, n = 0;
    for (std::int32_t x = 1; x <= MaskGrid::kWidth; ++x)
        for (std::int32_t y = 1; y <= MaskGrid::kHeight; ++y) {
            if (!in_part(x, y)) continue;
            sx += x, sy += y, sxx += double(x) * x, syy += double(y) * y, sxy += double(x) * y;
            n += 1;
            bool edge = false;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) edge |= !in_part(x + dx, y + dy);
            if (edge) {
                depth[index_of(x, y)] = 1;
                queue.push_back(Point{x, y});
            }
        }
    Point deepest = queue.front();
    while (!queue.empty()) {
        const Point p = queue.front();
        queue.pop_front();
        if (depth[index_of(p.x, p.y)] > depth[index_of(deepest.x, deepest.y)]) deepest = p;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const Point q{p.x + dx, p.y + dy};
                if (in_part(q.x, q.y) && depth[index_of(q.x, q.y)] == 0) {
                    depth[index_of(q.x, q.y)] = depth[index_of(p.x, p.y)] + 1;
                    queue.push_back(q);
                }
            }
    }
    const double mx = sx / n, my = sy / n;
    const double cxx = sxx / n - mx * mx, cyy = syy / n - my * my, cxy = sxy / n - mx * my;
    const double angle = 0.5 * std::atan2(2 * cxy, cxx - cyy);
    const double ux = std::cos(angle), uy = std::sin(angle);

    const int reach = depth[index_of(deepest.x, deepest.y)];
    const std::int32_t radius = std::clamp(reach - 1, 0, kBrushRadius);
    const editor::CellHint hint = truth.marked(deepest.x, deepest.y)
                                      ? editor::CellHint::kFigure
                                      : editor::CellHint::kBackground;
    const auto dab = [&](Point centre) {
        for (std::int32_t dx = -radius; dx <= radius; ++dx)
            for (std::int32_t dy = -radius; dy <= radius; ++dy)
                if (dx * dx + dy * dy <= radius * radius)
                    hints.set(centre.x + dx, centre.y + dy, hint);
    };
    for (int direction : {-1, 1})
        for (int step = 0;; ++step) {
            const Point p{std::int32_t(std::lround(deepest.x + direction * step * ux)),
                          std::int32_t(std::lround(deepest.y + direction * step * uy))};
            if (!in_part(p.x, p.y) || depth[index_of(p.x, p.y)] <= radius) break;
            dab(p);
        }
    return true;
}

// The case moved right by `dx` and down by `dy` pixels, its edges repeated into the gap.
Case moved(const Case& c, std::int32_t dx, std::int32_t dy) {
    Case out{c.name, Picture(c.picture.width(), c.picture.height()), MaskGrid(), c.touches_border};
    for (std::int32_t y = 0; y < out.picture.height(); ++y)
        for (std::int32_t x = 0; x < out.picture.width(); ++x)
            out.picture.set_pixel(x, y, c.picture.pixel(std::max(0, x - dx), std::max(0, y - dy)));
    for (std::int32_t x = 1; x <= MaskGrid::kWidth; ++x)
        for (std::int32_t y = 1; y <= MaskGrid::kHeight; ++y)
            if (c.truth.marked(x - dx, y - dy)) out.truth.set_cell(x, y, 1);
    return out;
}

constexpr std::int32_t kMoves[][2] = {{1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}};

double one_drag(const Case& c) {
    editor::AutoCutout cutout(c.picture);
    return bench_cutout::iou(cutout.find(dragged_box(c.truth), editor::CutoutHints()), c.truth);
}

double scene_maker_mask(const Case& c) {
    const Rect whole{0, 0, c.picture.width(), c.picture.height()};
    return bench_cutout::iou(scene_import::mask_from_auto(c.picture, whole), c.truth);
}

struct Row {
    double drag = 0, strokes = 0, automatic = 0;
    double moved_mean = 0, moved_lowest = 1, automatic_moved = 0;
    int strokes_used = 0;
    double first_ms = 0, stroke_ms = 0;
};

}  // namespace

int main() {
    const std::vector<Case> cases = bench_cutout::make_cases();
    std::printf(
        "| picture | one drag | moved by up to 2 px: mean (lowest) | strokes | after strokes "
        "| --mask-from auto | moved: mean | first find ms | a stroke ms "
        "|\n|---|---|---|---|---|---|---|---|---|\n");
    Row sum;
    double worst_drag = 1;
    int auto_count = 0, stroke_count = 0;
    for (const Case& c : cases) {
        Row row;
        editor::AutoCutout cutout(c.picture);
        editor::CutoutHints hints;
        const Rect box = dragged_box(c.truth);
        auto start = Clock::now();
        MaskGrid found = cutout.find(box, hints);
        row.first_ms = milliseconds_since(start);
        row.drag = row.strokes = bench_cutout::iou(found, c.truth);
        double stroke_total = 0;
        while (row.strokes_used < kStrokes && add_stroke(found, c.truth, hints)) {
            start = Clock::now();
            found = cutout.find(box, hints);
            stroke_total += milliseconds_since(start);
            ++row.strokes_used;
            row.strokes = bench_cutout::iou(found, c.truth);
        }
        row.stroke_ms = row.strokes_used ? stroke_total / row.strokes_used : 0;

        row.automatic = scene_maker_mask(c);
        row.moved_mean = row.drag;
        row.moved_lowest = row.drag;
        row.automatic_moved = row.automatic;
        for (const auto& move : kMoves) {
            const Case there = moved(c, move[0], move[1]);
            const double drag = one_drag(there);
            row.moved_mean += drag;
            row.moved_lowest = std::min(row.moved_lowest, drag);
            row.automatic_moved += scene_maker_mask(there);
        }
        row.moved_mean /= double(std::size(kMoves) + 1);
        row.automatic_moved /= double(std::size(kMoves) + 1);

        std::printf("| %s | %.3f | %.3f (%.3f) | %d | %.3f | %s%.3f%s | %.3f | %.0f | %.0f |\n",
                    c.name.c_str(), row.drag, row.moved_mean, row.moved_lowest, row.strokes_used,
                    row.strokes, c.touches_border ? "(" : "", row.automatic,
                    c.touches_border ? ", touches the border)" : "", row.automatic_moved,
                    row.first_ms, row.stroke_ms);
        std::fflush(stdout);
        sum.drag += row.drag;
        sum.moved_mean += row.moved_mean;
        sum.moved_lowest = std::min(sum.moved_lowest, row.moved_mean);
        sum.strokes += row.strokes;
        worst_drag = std::min(worst_drag, row.drag);
        sum.first_ms = std::max(sum.first_ms, row.first_ms);
        if (row.strokes_used) {
            sum.stroke_ms += stroke_total;
            stroke_count += row.strokes_used;
        }
        if (!c.touches_border) {
            sum.automatic += row.automatic;
            sum.automatic_moved += row.automatic_moved;
            ++auto_count;
        }
    }
    const double count = double(cases.size());
    std::printf(
        "| **average** (%zu pictures; --mask-from auto over the %d whose figure does not "
        "touch the border) | **%.3f** (lowest %.3f) | **%.3f** (lowest mean %.3f) | | **%.3f** "
        "| **%.3f** | **%.3f** | %.0f at most | %.0f on average |\n",
        cases.size(), auto_count, sum.drag / count, worst_drag, sum.moved_mean / count,
        sum.moved_lowest, sum.strokes / count, auto_count ? sum.automatic / auto_count : 0.0,
        auto_count ? sum.automatic_moved / auto_count : 0.0, sum.first_ms,
        stroke_count ? sum.stroke_ms / stroke_count : 0.0);
    return 0;
}
