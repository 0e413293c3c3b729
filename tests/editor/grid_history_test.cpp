#include "editor/grid_history.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "editor/brush.h"
#include "editor/color_fill.h"
#include "editor/grid_commands.h"
#include "editor/polygon_fill.h"
#include "editor_fixture.h"

namespace vb::editor {
namespace {

struct Action {
    const char* what;
    std::function<CellChanges(MaskGrid&)> run;
};

// A picture with a left half of one colour and a right half of another.
Picture halves() {
    Picture p(737, 534, rgb(10, 10, 10));
    for (std::int32_t y = 0; y < p.height(); ++y)
        for (std::int32_t x = 368; x < p.width(); ++x) p.set_pixel(x, y, rgb(200, 30, 30));
    return p;
}

// Undo takes the grid back through every state an action left, redo forward again, whatever the
// tool, values from a file included.
TEST(GridHistory, UndoAndRedoAcrossTools) {
    const Picture picture = halves();
    const std::vector<Action> actions{
        {"brush",
         [](MaskGrid& g) {
             return paint_dab(g, Point{100, 100}, BrushShape(9), 1);
         }},
        {"eraser stroke",
         [](MaskGrid& g) {
             return paint_stroke(g, Point{90, 100}, Point{110, 104}, BrushShape(3), 0);
         }},
        {"fill",
         [&](MaskGrid& g) {
             return fill_connected(g, picture, Point{500, 300}, 0, 1);
         }},
        {"clear fill everywhere",
         [&](MaskGrid& g) {
             return fill_everywhere(g, picture, Point{5, 5}, 0, 0);
         }},
        {"polygon",
         [](MaskGrid& g) {
             const std::vector<Point> v{{20, 20}, {300, 40}, {50, 400}};
             return fill_polygon(g, v, 1);
         }},
        {"invert", invert},
        {"grow", grow},
        {"shrink", shrink},
        {"clear all", [](MaskGrid& g) { return set_every_cell(g, 0); }},
        {"mark all", [](MaskGrid& g) { return set_every_cell(g, 1); }},
    };
    MaskGrid grid;
    // Values only a file brings, which a whole-grid command overwrites and undo gives back.
    grid.set_cell(3, 3, 2);
    grid.set_cell(700, 500, -1);
    grid.set_cell(701, 500, -1);
    GridHistory history(grid);
    std::vector<MaskGrid> states{grid};
    for (const Action& a : actions) {
        const CellChanges changes = a.run(grid);
        history.record(grid, changes.area);
        states.push_back(grid);
        EXPECT_TRUE(history.matches(grid)) << a.what;
    }
    ASSERT_EQ(history.undo_steps(), actions.size());
    for (std::size_t i = actions.size(); i-- > 0;) {
        const std::int64_t marked = count_marked(grid);
        const CellChanges changes = history.undo(grid);
        EXPECT_TRUE(grid == states[i]) << "undo " << actions[i].what;
        EXPECT_EQ(count_marked(grid) - marked, changes.marked_delta) << actions[i].what;
        EXPECT_TRUE(history.matches(grid));
    }
    EXPECT_FALSE(history.can_undo());
    EXPECT_TRUE(history.undo(grid).empty());
    for (std::size_t i = 0; i < actions.size(); ++i) {
        history.redo(grid);
        EXPECT_TRUE(grid == states[i + 1]) << "redo " << actions[i].what;
    }
    EXPECT_FALSE(history.can_redo());
}

TEST(GridHistory, NewStepDropsWhatCouldBeRedoneAndNothingIsNoStep) {
    MaskGrid grid;
    GridHistory history(grid);
    history.record(grid, paint_dab(grid, Point{10, 10}, BrushShape(1), 1).area);
    history.record(grid, paint_dab(grid, Point{20, 10}, BrushShape(1), 1).area);
    history.undo(grid);
    EXPECT_TRUE(history.can_redo());
    // An action that changes nothing is no step and keeps the redo.
    history.record(grid, paint_dab(grid, Point{10, 10}, BrushShape(1), 1).area);
    EXPECT_TRUE(history.can_redo());
    EXPECT_EQ(history.undo_steps(), 1u);
    history.record(grid, paint_dab(grid, Point{30, 10}, BrushShape(1), 1).area);
    EXPECT_FALSE(history.can_redo());
    EXPECT_EQ(history.undo_steps(), 2u);
    history.undo(grid);
    history.undo(grid);
    EXPECT_EQ(count_marked(grid), 0);
}

TEST(GridHistory, KeepsTheNewest200Steps) {
    MaskGrid grid;
    GridHistory history(grid);
    for (std::int32_t i = 1; i <= 250; ++i) {
        const CellChanges c = paint_dab(grid, Point{i, 1}, BrushShape(1), 1);
        history.record(grid, c.area);
    }
    EXPECT_EQ(history.undo_steps(), GridHistory::kMaxSteps);
    while (history.can_undo()) history.undo(grid);
    // The first 50 dabs can no longer be undone.
    EXPECT_EQ(count_marked(grid), 50);
    EXPECT_TRUE(grid.marked(50, 1));
    EXPECT_FALSE(grid.marked(51, 1));
}

// A change made by others is seen, and restarting takes it as the new base.
TEST(GridHistory, SeesChangesMadeByOthers) {
    MaskGrid grid;
    GridHistory history(grid);
    history.record(grid, paint_dab(grid, Point{10, 10}, BrushShape(3), 1).area);
    EXPECT_TRUE(history.matches(grid));
    grid.set_cell(400, 400, 1);
    EXPECT_FALSE(history.matches(grid));
    history.restart(grid);
    EXPECT_TRUE(history.matches(grid));
    EXPECT_FALSE(history.can_undo());
}

}  // namespace
}  // namespace vb::editor
