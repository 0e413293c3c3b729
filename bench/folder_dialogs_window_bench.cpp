// The scene folders' windows under X, each timed from its making until it is on the screen,
// drawn: the start window with eight recent folders, and FLTK's own folder chooser (what Ctrl+O
// shows where the desktop has no dialog of its own, and always in the tests) on a scene's folder
// after a film: the six scene files and the 101 frames. Needs a display:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/folder_dialogs_window_bench
#include <FL/Fl.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/x.H>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "film/frame_files.h"
#include "platform/x11/x_display.h"
#include "scene/scene_files.h"
#include "shell/scene_folders/folder_chooser.h"
#include "shell/scene_folders/start_window.h"
#include "support/scratch_folder.h"

namespace vb {
namespace {

bool have_display(benchmark::State& state) {
    if (std::getenv("DISPLAY") != nullptr) return true;
    state.SkipWithError("no DISPLAY: run it under Xvfb");
    return false;
}

// Until the window is mapped and drawn, and the server has done it.
void wait_drawn(Fl_Window& window) {
    while (!window.visible()) Fl::wait();
    Fl::flush();
    XSync(fl_display, False);
}

// Until the window is gone from the screen, out of the timing.
void wait_gone(Fl_Window& window) {
    window.hide();
    XSync(fl_display, False);
    while (Fl::ready()) Fl::check();
}

void BM_StartWindowOpens(benchmark::State& state) {
    if (!have_display(state)) return;
    test_support::ScratchFolder folder("vb-start-bench");
    x11::prepare_display();
    std::vector<std::string> recent;
    for (int k = 0; k < 8; ++k)
        recent.push_back("/home/someone/films/scene-" + std::to_string(k) + "/plage");
    const std::vector<StartChoice> choices = {{"Ouvrir un dossier de scène…", [] {}},
                                              {"Nouvelle scène depuis des photos…", [] {}},
                                              {"Écrire la scène de démonstration…", [] {}}};
    for (auto _ : state) {
        StartWindow window(choices, recent, [](const std::string&) {});
        window.show();
        wait_drawn(window);
        state.PauseTiming();
        wait_gone(window);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartWindowOpens)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FltkFolderChooserOpens(benchmark::State& state) {
    if (!have_display(state)) return;
    test_support::ScratchFolder folder("vb-chooser-bench");
    for (const char* name :
         {scene::kFirstFigurePicture, scene::kBackPicture, scene::kSecondFigurePicture,
          scene::kBackgroundPicture, scene::kPrimaryMaskFile, scene::kSecondaryMaskFile})
        std::ofstream(folder.path() / name) << "x";
    for (FrameIndex frame = 0; frame < kFrameCount; ++frame)
        std::ofstream(folder.path() / frame_file_name(frame)) << "x";
    x11::prepare_display();
    prepare_file_choosers();
    const std::string start = folder.path().string();
    for (auto _ : state) {
        // As Fl_Native_File_Chooser makes it for a folder where the desktop has no dialog.
        Fl_File_Chooser chooser(start.c_str(), "*", Fl_File_Chooser::DIRECTORY,
                                "varbodine1 – Ouvrir un dossier de scène");
        chooser.show();
        while (!chooser.visible()) Fl::wait();
        Fl::flush();
        XSync(fl_display, False);
        state.PauseTiming();
        chooser.hide();
        XSync(fl_display, False);
        while (Fl::ready()) Fl::check();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FltkFolderChooserOpens)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vb
