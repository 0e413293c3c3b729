// The dialog "Nouvelle scène depuis des photos…" on a real window under X: how long it takes to
// open (made, shown and drawn), and how often its progress line changes while it makes a scene
// of four 12-megapixel JPEG photos with automatic masks. Needs a display:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/new_scene_window_bench
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "photos.h"
#include "platform/x11/x_display.h"
#include "shell/message_box.h"
#include "shell/new_scene_dialog/new_scene_dialog.h"
#include "support/scratch_folder.h"

namespace vb {
namespace {

using Clock = std::chrono::steady_clock;

bool have_display(benchmark::State& state) {
    if (std::getenv("DISPLAY") != nullptr) return true;
    state.SkipWithError("no DISPLAY: run it under Xvfb");
    return false;
}

// The window the dialog opens over, as the main window stands.
class Owner {
  public:
    Owner() : window_(202, 116, 696, 480, "varbodine1") {
        x11::prepare_display();
        window_.end();
        window_.show();
        while (!window_.visible()) Fl::wait(0.05);
        for (int i = 0; i < 10; ++i) Fl::wait(0.02);
    }
    ~Owner() { window_.hide(); }
    Fl_Window& window() { return window_; }

  private:
    Fl_Window window_;
};

// From the command's start until the dialog is on the screen: made, centred, shown, drawn.
void BM_NewSceneDialogOpens(benchmark::State& state) {
    if (!have_display(state)) return;
    Owner owner;
    for (auto _ : state) {
        NewSceneDialog dialog("varbodine1", ".");
        centre_on(dialog, owner.window());
        dialog.show();
        while (!dialog.visible() || fl_xid(&dialog) == 0) Fl::wait(0.001);
        Fl::flush();
        XSync(fl_display, False);
        state.PauseTiming();
        dialog.hide();
        Fl::wait(0.01);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NewSceneDialogOpens)->Unit(benchmark::kMillisecond)->Iterations(20);

// The progress line while four photos become a scene through the dialog's own loop: how many
// times a second it changes, and the longest wait between two changes.
void BM_NewSceneProgress(benchmark::State& state) {
    if (!have_display(state)) return;
    test_support::ScratchFolder folder("vb-new-scene-bench");
    const char* names[] = {"anna.jpg", "ben.jpg", "back.jpg", "beach.jpg"};
    for (int i = 0; i < 4; ++i) write_photo(names[i], i + 1, 1);
    Owner owner;
    double longest_gap = 0;
    int long_gaps = 0;
    double updates = 0;
    double seconds = 0;
    int run = 0;
    for (auto _ : state) {
        NewSceneDialog dialog("varbodine1", ".");
        for (int i = 0; i < 4; ++i) dialog.set_picture(PictureRole(i), names[i]);
        dialog.set_folder("scene" + std::to_string(run++));
        std::vector<Clock::time_point> changes;
        dialog.on_status([&](const std::string&) { changes.push_back(Clock::now()); });
        Fl::add_timeout(
            0, [](void* d) { static_cast<NewSceneDialog*>(d)->make_scene(); }, &dialog);
        const auto start = Clock::now();
        if (!dialog.run(owner.window())) state.SkipWithError("the scene was not made");
        const auto end = Clock::now();
        seconds += std::chrono::duration<double>(end - start).count();
        updates += double(changes.size());
        for (std::size_t i = 1; i < changes.size(); ++i) {
            const double gap =
                std::chrono::duration<double, std::milli>(changes[i] - changes[i - 1]).count();
            longest_gap = std::max(longest_gap, gap);
            if (gap > 110) ++long_gaps;
        }
    }
    state.counters["updates_per_s"] = updates / seconds;
    state.counters["longest_gap_ms"] = longest_gap;
    state.counters["gaps_over_110_ms"] = double(long_gaps);
}
BENCHMARK(BM_NewSceneProgress)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace vb
