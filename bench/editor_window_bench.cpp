// The mask editor on its real window under X, each action timed until it is on the screen: the
// edit, the view pixels made again for what changed, their transfer, and FLTK's flush of the
// status line. The demo scene is the picture and the mask. Needs a display:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/editor_window_bench
#include <FL/Fl.H>
#include <FL/x.H>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "demo_scene.h"
#include "masks/mask_files.h"
#include "masks/mask_grid.h"
#include "platform/x11/x_display.h"
#include "scene/scene_files.h"
#include "shell/command_guard.h"
#include "shell/mask_editor_window/editor_view.h"
#include "shell/mask_editor_window/mask_editor_window.h"
#include "support/scratch_folder.h"

namespace vb {
namespace {

// The demo scene in a scratch folder, its primary mask loaded, and the editor open on it.
class EditorScene {
  public:
    EditorScene() {
        demo::write_demo_scene(folder_.path().string());
        read_mask_file(scene::kPrimaryMaskFile, primary_);
        x11::prepare_display();
        window_ = std::make_unique<MaskEditorWindow>(guard_, primary_, secondary_);
        window_->open();
        while (!window_->visible() || fl_xid(window_.get()) == 0) Fl::wait(0.05);
        for (int i = 0; i < 10; ++i) Fl::wait(0.02);
    }
    ~EditorScene() { window_->hide(); }

    MaskEditorWindow& window() { return *window_; }
    EditorView& view() { return window_->view(); }

    // The zoom, with the view scrolled so that view point (300, 200) is on the figure's chest.
    void zoom(int percent) {
        view().zoom_to(percent / 100.0, Point{0, 0});
        view().scroll_by(370 * percent / 100 - 300, 200 * percent / 100 - 200);
    }
    // Until what the action drew is on the screen, the status line included.
    static void settle() {
        Fl::flush();
        XSync(fl_display, False);
    }

  private:
    test_support::ScratchFolder folder_{"vb-editor-bench"};
    CommandGuard guard_{"varbodine1"};
    MaskGrid primary_;
    MaskGrid secondary_;
    std::unique_ptr<MaskEditorWindow> window_;
};

bool have_display(benchmark::State& state) {
    if (std::getenv("DISPLAY") != nullptr) return true;
    state.SkipWithError("no DISPLAY: run it under Xvfb");
    return false;
}

// One dab of the default brush (9 cells), marking and clearing by turns so that every dab
// changes its 69 cells.
void BM_BrushDab(benchmark::State& state) {
    if (!have_display(state)) return;
    EditorScene scene;
    scene.zoom(int(state.range(0)));
    scene.window().choose_tool(editor::Tool::kBrush);
    int button = FL_LEFT_MOUSE;
    for (auto _ : state) {
        scene.view().press(Point{300, 200}, button, false, false);
        scene.view().release();
        EditorScene::settle();
        button = button == FL_LEFT_MOUSE ? FL_RIGHT_MOUSE : FL_LEFT_MOUSE;
    }
}
BENCHMARK(BM_BrushDab)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond)->UseRealTime();

// One step of a drag, 6 view pixels on from the last, across the view and back, marking one way
// and clearing the other, so that every step paints new cells.
void BM_BrushDragStep(benchmark::State& state) {
    if (!have_display(state)) return;
    EditorScene scene;
    scene.zoom(int(state.range(0)));
    scene.window().choose_tool(editor::Tool::kBrush);
    constexpr int kStep = 6;
    int x = 100, direction = 1;
    scene.view().press(Point{x, 200}, FL_LEFT_MOUSE, false, false);
    for (auto _ : state) {
        x += direction * kStep;
        scene.view().drag(Point{x, 200});
        EditorScene::settle();
        if (x < 100 || x > 800) {
            state.PauseTiming();
            scene.view().release();
            direction = -direction;
            scene.view().press(Point{x, 200}, direction > 0 ? FL_LEFT_MOUSE : FL_RIGHT_MOUSE, false,
                               false);
            state.ResumeTiming();
        }
    }
    scene.view().release();
}
BENCHMARK(BM_BrushDragStep)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond)->UseRealTime();

// Shift + click with the fill on the background: every cell of its colour across the whole
// picture, marked and cleared by turns, and the whole picture drawn again.
void BM_FillWholePicture(benchmark::State& state) {
    if (!have_display(state)) return;
    EditorScene scene;
    scene.window().choose_tool(editor::Tool::kFill);
    int button = FL_LEFT_MOUSE;
    for (auto _ : state) {
        scene.view().press(Point{40, 40}, button, true, false);
        scene.view().release();
        EditorScene::settle();
        button = button == FL_LEFT_MOUSE ? FL_RIGHT_MOUSE : FL_LEFT_MOUSE;
    }
}
BENCHMARK(BM_FillWholePicture)->Unit(benchmark::kMillisecond)->UseRealTime();

// Two commands of the window by turns, each until it is on the screen.
void alternate(benchmark::State& state, EditorScene& scene, void (MaskEditorWindow::*first)(),
               void (MaskEditorWindow::*second)()) {
    bool turn = true;
    for (auto _ : state) {
        (scene.window().*(turn ? first : second))();
        EditorScene::settle();
        turn = !turn;
    }
}

// Undo and redo by turns of a change of every cell (invert).
void BM_UndoRedoWholeGrid(benchmark::State& state) {
    if (!have_display(state)) return;
    EditorScene scene;
    scene.window().invert();
    alternate(state, scene, &MaskEditorWindow::undo, &MaskEditorWindow::redo);
}
BENCHMARK(BM_UndoRedoWholeGrid)->Unit(benchmark::kMillisecond)->UseRealTime();

// Grow and shrink by turns on the demo figure's mask.
void BM_GrowShrink(benchmark::State& state) {
    if (!have_display(state)) return;
    EditorScene scene;
    alternate(state, scene, &MaskEditorWindow::grow, &MaskEditorWindow::shrink);
}
BENCHMARK(BM_GrowShrink)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vb
