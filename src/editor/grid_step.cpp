/*
 * Compares two states of a grid and packs the difference into a step that can be played both ways.
 * between() first shrinks the area to the box of real changes, then walks that box column by
 * column, setting one bit per 0/1 flip and adding runs for other values. apply() must walk the box
 * in the same order, since a bit's position alone says which cell it stands for. Cell coordinates
 * start at 1, offsets in the storage at 0.
 */
#include "editor/grid_step.h"

#include <algorithm>

namespace vb::editor {

namespace {

constexpr std::int32_t kH = MaskGrid::kHeight;

bool flips(std::int32_t before, std::int32_t after) {
    return (before == 0 && after == 1) || (before == 1 && after == 0);
}

const std::int32_t* column_of(const MaskGrid& grid, std::int32_t x) {
    return grid.cells().data() + std::size_t(x - 1) * kH;
}

// The smallest rectangle holding every cell where the grids differ within `area`.
Rect changed_box(const MaskGrid& before, const MaskGrid& after, const Rect& area) {
    Rect box;
    for (std::int32_t x = area.left; x < area.right; ++x) {
        const std::int32_t* b = column_of(before, x);
        const std::int32_t* a = column_of(after, x);
        std::int32_t top = area.top;
        while (top < area.bottom && b[top - 1] == a[top - 1]) ++top;
        if (top == area.bottom) continue;
        // Stops just below `top` at the latest, a row known to differ, so the loop needs no bound
        // of its own.
        std::int32_t bottom = area.bottom;
        while (b[bottom - 2] == a[bottom - 2]) --bottom;
        if (box.empty()) {
            box = Rect{x, top, x + 1, bottom};
        } else {
            // Columns come in rising order, so the first changed column settles the left edge and
            // the current one the right edge.
            box = Rect{box.left, std::min(box.top, top), x + 1, std::max(box.bottom, bottom)};
        }
    }
    return box;
}

}  // namespace

GridStep GridStep::between(const MaskGrid& before, const MaskGrid& after, const Rect& area) {
    GridStep step;
    step.box_ = changed_box(before, after, area.intersect(kWholeGrid));
    if (step.box_.empty()) return step;
    const Rect& box = step.box_;
    const std::size_t height = std::size_t(box.height());
    // Rounded up to whole words: a box of 5 by 13 cells needs 65 bits and takes (65 + 63) / 64 = 2
    // words.
    step.flips_.assign((std::size_t(box.width()) * height + 63) / 64, 0);
    std::size_t bit = 0;
    for (std::int32_t x = box.left; x < box.right; ++x) {
        const std::int32_t* b = column_of(before, x);
        const std::int32_t* a = column_of(after, x);
        for (std::int32_t y = box.top; y < box.bottom; ++y, ++bit) {
            const std::int32_t was = b[y - 1];
            const std::int32_t now = a[y - 1];
            if (was == now) continue;
            if (flips(was, now)) {
                step.flips_[bit / 64] |= std::uint64_t(1) << (bit % 64);
                continue;
            }
            const auto index = std::uint32_t(std::size_t(x - 1) * kH + std::size_t(y - 1));
            // The index runs on from the foot of one column to the top of the next, so a run may
            // cross columns when the box has the grid's full height.
            if (!step.values_.empty()) {
                ValueRun& last = step.values_.back();
                if (last.first + last.count == index && last.before == was && last.after == now) {
                    ++last.count;
                    continue;
                }
            }
            step.values_.push_back(ValueRun{index, 1, was, now});
        }
    }
    // A step of values other than 0 and 1 alone keeps no bits.
    if (std::all_of(step.flips_.begin(), step.flips_.end(), [](std::uint64_t w) { return w == 0; }))
        step.flips_ = std::vector<std::uint64_t>();
    step.values_.shrink_to_fit();
    return step;
}

CellChanges GridStep::apply(MaskGrid& grid, bool forward) const {
    CellChanges changes;
    if (empty()) return changes;
    changes.area = box_;
    std::int32_t* cells = grid.cells().data();
    std::size_t bit = 0;
    for (std::int32_t x = box_.left; x < box_.right && !flips_.empty(); ++x) {
        std::int32_t* column = cells + std::size_t(x - 1) * kH;
        for (std::int32_t y = box_.top; y < box_.bottom; ++y, ++bit) {
            const std::uint64_t word = flips_[bit / 64];
            if (word == 0) {
                // A run of untouched cells: skip to the next word.
                const std::size_t skip = 63 - bit % 64;
                // With bit % 64 = 10, skip is 53 and the loop's own increment lands on the next
                // word. `room` ends the jump at the column's last cell, so that y and bit stay in
                // step.
                const std::int32_t room = box_.bottom - 1 - y;
                const std::int32_t step =
                    std::int32_t(std::min<std::size_t>(skip, std::size_t(room)));
                y += step;
                bit += std::size_t(step);
                continue;
            }
            if ((word >> (bit % 64) & 1) == 0) continue;
            std::int32_t& cell = column[y - 1];
            // Turning a cell over is its own inverse, so `forward` plays no part here.
            cell ^= 1;
            changes.marked_delta += cell == 1 ? 1 : -1;
        }
    }
    for (const ValueRun& run : values_) {
        const std::int32_t from = forward ? run.before : run.after;
        const std::int32_t to = forward ? run.after : run.before;
        std::fill_n(cells + run.first, run.count, to);
        // Five cells going from 1 to 7 give 5 * (0 - 1) = -5.
        changes.marked_delta += std::int64_t(run.count) * (std::int64_t(to == 1) - (from == 1));
    }
    return changes;
}

std::size_t GridStep::bytes() const {
    return sizeof(GridStep) + flips_.capacity() * sizeof(std::uint64_t) +
           values_.capacity() * sizeof(ValueRun);
}

}  // namespace vb::editor
