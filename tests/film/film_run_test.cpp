#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "film/film.h"
#include "film/projection.h"
#include "film_fixture.h"
#include "platform/app_error.h"
#include "platform/bitmap/malformed_bitmap.h"
#include "support/child_process.h"

namespace vb {
namespace {

using namespace film_test;

// The pictures and frame files of every test live in a fresh current folder.
class FilmRun : public ::testing::Test {
  protected:
    FilmRun() { write_film_pictures(); }

    ScratchFolder folder;
    TestWindow window;
    MaskGrid primary;
    MaskGrid secondary;
    MotionAmplitudes amplitudes;

    void run() { run_film(window.canvas, window.screen, primary, secondary, amplitudes); }

    std::size_t captures() const {
        return std::size_t(std::count_if(window.log.begin(), window.log.end(),
                                         [](const Event& e) { return e.kind == Event::kCapture; }));
    }

    // From now on every frame file is checked against what the screen showed when it was read:
    // each file is looked at when the next frame's capture starts, the last one by the caller.
    void check_each_frame_file() {
        window.screen.reads = 0;
        window.screen.before_read = [this](int n) {
            if (n > 0) check_frame_file(n - 1);
        };
    }
    void check_frame_file(std::int32_t frame) {
        EXPECT_TRUE(load_bitmap_file(frame_file_name(frame)) == window.screen.last_shot)
            << "frame " << frame;
    }

    static std::vector<std::string> all_frame_files() {
        std::vector<std::string> names;
        for (std::int32_t f = 0; f <= 100; ++f) names.push_back(frame_file_name(f));
        return names;
    }
    // The folder's files that are not the pictures.
    std::vector<std::string> written_files() const {
        std::vector<std::string> names;
        for (const std::string& n : folder.entries())
            if (n != scene::kFirstFigurePicture && n != scene::kBackPicture &&
                n != scene::kSecondFigurePicture)
                names.push_back(n);
        return names;
    }
};

// Runs `body` in a child process, as the unprivileged user 65534 when the tests run as root (root
// ignores file modes), and gives back the message of the AppError it ended with ("" if none).
std::string run_unprivileged(const std::function<void()>& body) {
    const test_support::ChildOutcome outcome =
        test_support::run_in_child(test_support::drop_privileges, body);
    return outcome.ran ? outcome.message : "could not drop privileges";
}

std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

TEST(CaptureMode, AfterLayerOneInFrames26To49And76To100) {
    constexpr CaptureMode kAfterFirst = CaptureMode::kAfterFirstLayer;
    constexpr CaptureMode kAfterBoth = CaptureMode::kAfterBothLayers;
    for (FrameIndex f = 0; f <= 100; ++f)
        EXPECT_EQ(capture_mode_for_frame(f), captured_after_layer_1(f) ? kAfterFirst : kAfterBoth)
            << f;
    EXPECT_EQ(capture_mode_for_frame(25), kAfterBoth);
    EXPECT_EQ(capture_mode_for_frame(26), kAfterFirst);
    EXPECT_EQ(capture_mode_for_frame(49), kAfterFirst);
    EXPECT_EQ(capture_mode_for_frame(50), kAfterBoth);
    EXPECT_EQ(capture_mode_for_frame(75), kAfterBoth);
    EXPECT_EQ(capture_mode_for_frame(76), kAfterFirst);
    EXPECT_EQ(capture_mode_for_frame(100), kAfterFirst);
    // The modes' numbers.
    EXPECT_EQ(static_cast<int>(kAfterBoth), 1);
    EXPECT_EQ(static_cast<int>(kAfterFirst), 2);
}

TEST(SwayForFrame, FollowsTheSineOfEachTurnWithThreePointFourteen) {
    const MotionAmplitudes a{1, 2, 10, 20};
    struct Case {
        std::int32_t frame;
        double sine;
        double x_amplitude, y_amplitude;
    };
    const Case cases[] = {
        {0, 0.0, 1, 2},
        {1, 0.12527, 1, 2},      // phase 0.1256
        {12, 0.99798, 1, 2},     // phase 1.5072
        {25, 0.0015927, 1, 2},   // phase 3.14
        {50, -0.0031853, 1, 2},  // phase 6.28: the first turn ends short of zero
        {51, 0.12527, 10, 20},   // the second turn starts again at t = 1
        {60, 0.95086, 10, 20},   // phase 1.256
        {100, -0.0031853, 10, 20},
    };
    for (const Case& c : cases) {
        const Sway s = sway_for_frame(c.frame, a);
        EXPECT_NEAR(s.x, c.sine * c.x_amplitude, 1e-5 * c.x_amplitude) << c.frame;
        EXPECT_NEAR(s.y, c.sine * c.y_amplitude, 1e-5 * c.y_amplitude) << c.frame;
    }
    EXPECT_EQ(sway_for_frame(50, a).x, std::sin(((50.0 / 50) * 2) * 3.14));
}

// One marked cell per mask: layer 1 (SecondaryMask) paints picture pixel (1, 100), layer 2
// (PrimaryMask) picture pixel (1, 120). Column 1 lands on XStart, so the log tells for every
// frame which layer painted where, from which picture, and when the frame was captured.
TEST_F(FilmRun, EveryFramePaintsItsLayersAndCapturesInItsModeUnderItsName) {
    secondary.set_cell(1, 100, 1);
    primary.set_cell(1, 120, 1);
    check_each_frame_file();
    run();
    check_frame_file(100);

    const PanelGeometry panel;
    std::size_t e = 0;
    const auto& log = window.log;
    for (std::int32_t f = 0; f <= 100; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        const PanelScreenCorners c = ProjectPanelCorners(panel, CameraPoseForAngle(OrbitAngle(f)));
        const unsigned layer_1_tag = runs_rightwards(f) ? kFirstFigure : kBack;
        const unsigned layer_2_tag = runs_rightwards(f) ? kBack : kSecondFigure;
        const auto expect_write = [&](std::int32_t x, std::int32_t y, Color color) {
            ASSERT_LT(e, log.size());
            const Event& w = log[e++];
            ASSERT_EQ(w.kind, Event::kWrite);
            EXPECT_EQ(w.at, (Point{x, y}));
            EXPECT_EQ(w.written.pixel(0, 0), color);
        };
        const auto expect_capture = [&] {
            ASSERT_LT(e, log.size());
            const Event& shot = log[e++];
            ASSERT_EQ(shot.kind, Event::kCapture);
            // The window's outer rectangle.
            EXPECT_EQ(shot.at, (Point{40, 20}));
        };
        expect_write(c.BaseLeft.x, c.BaseLeft.y + 100, coded_color(1, 100, layer_1_tag));
        if (captured_after_layer_1(f)) expect_capture();
        expect_write(c.TopRight.x, c.BaseLeft.y + 120, coded_color(1, 120, layer_2_tag));
        if (!captured_after_layer_1(f)) expect_capture();
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(e, log.size());
    EXPECT_EQ(written_files(), sorted(all_frame_files()));
    // Frame 0 projects BaseLeft to (176, -17) and TopRight to (722, -414): layer 1 writes its one
    // pixel at row -17 + 100, layer 2 at row -17 + 120.
    EXPECT_EQ(log[0].at, (Point{176, 83}));
    EXPECT_EQ(log[1].at, (Point{722, 103}));
}

TEST_F(FilmRun, FramesAccumulateOnTheWindow) {
    secondary.set_cell(1, 100, 1);
    primary.set_cell(1, 120, 1);
    amplitudes = MotionAmplitudes{-37.2, 21.9, 150.6, -80.1};
    // Nothing clears the window, neither before the first frame nor between frames: at every
    // capture and at the end it is the starting window with every transfer so far laid over it.
    Picture replayed = window.canvas.surface();
    std::size_t replayed_events = 0;
    const auto replay = [&] {
        for (; replayed_events < window.log.size(); ++replayed_events) {
            const Event& e = window.log[replayed_events];
            if (e.kind == Event::kWrite) replayed.set_pixel(e.at.x, e.at.y, e.written.pixel(0, 0));
        }
        EXPECT_TRUE(window.canvas.surface() == replayed);
    };
    window.screen.before_read = [&](int) { replay(); };
    run();
    replay();
    // The pixels of 202 layers, of which few painted over one another.
    std::int32_t painted = 0;
    for (const Color c : window.canvas.surface().pixels()) painted += c != kFace;
    EXPECT_GT(painted, 150);
}

// Frame 50 is the end of the first turn (FirstTurnX/Y, phase 6.28), frame 51 the start of the
// second (SecondTurnX/Y, t = 1).
TEST_F(FilmRun, TheSwayMovesEachFrameWithTheAmplitudesOfItsTurn) {
    secondary.set_cell(1, 200, 1);
    amplitudes = MotionAmplitudes{400, -300, -200, 100};
    run();
    std::vector<const Event*> layer_1;
    for (const Event& e : window.log)
        if (e.kind == Event::kWrite) layer_1.push_back(&e);
    ASSERT_EQ(layer_1.size(), 101u);
    const PanelGeometry panel;
    struct Case {
        std::int32_t frame;
        Point shift;
    };
    const Case cases[] = {
        {0, {0, 0}},
        {50, {-1, 1}},      // 400 x -0.0031853 = -1.27 -> -1; -300 x -0.0031853 = 0.96 -> 1
        {51, {-25, 13}},    // -200 x 0.12527 = -25.05 -> -25; 100 x 0.12527 = 12.53 -> 13
        {12, {399, -299}},  // 400 x 0.99798 = 399.19; -300 x 0.99798 = -299.39
        {60, {-190, 95}},   // -200 x 0.95086 = -190.17; 100 x 0.95086 = 95.09
    };
    for (const Case& c : cases) {
        const PanelScreenCorners corners =
            ProjectPanelCorners(panel, CameraPoseForAngle(OrbitAngle(c.frame)));
        EXPECT_EQ(layer_1[c.frame]->at,
                  (Point{corners.BaseLeft.x + c.shift.x, corners.BaseLeft.y + 200 + c.shift.y}))
            << "frame " << c.frame;
    }
}

TEST_F(FilmRun, MasksNeverLoadedStillWrite101FilesOfTheUnchangedWindow) {
    const Picture before = window.canvas.surface();
    const Picture shown = window.screen.MemoryScreen::read_screen(window.screen.window_bounds());
    window.canvas.set_pen_color(clRed);
    window.canvas.set_fill_color(clBlue);
    run();
    EXPECT_TRUE(window.canvas.surface() == before);
    EXPECT_EQ(written_files(), sorted(all_frame_files()));
    for (std::int32_t f = 0; f <= 100; ++f)
        EXPECT_TRUE(load_bitmap_file(frame_file_name(f)) == shown) << f;
    // The film leaves the pen and the fill colour green.
    EXPECT_EQ(window.canvas.pen_color(), clGreen);
    EXPECT_EQ(window.canvas.fill_color(), clGreen);
}

TEST_F(FilmRun, ASecondRunWritesTheSameNamesAgainOverTheFirst) {
    secondary.set_cell(300, 200, 1);
    primary.set_cell(400, 250, 1);
    amplitudes = MotionAmplitudes{50, 40, -60, -30};
    // Files of the same names from elsewhere are replaced too.
    std::ofstream(frame_file_name(0)) << "not a frame";
    std::ofstream(frame_file_name(100)) << "not a frame";
    run();
    const Picture first_film0 = load_bitmap_file(frame_file_name(0));
    check_each_frame_file();
    run();
    check_frame_file(100);
    EXPECT_EQ(captures(), 202u);
    EXPECT_EQ(written_files(), sorted(all_frame_files()));
    // The second run starts over the window the first one left.
    EXPECT_FALSE(load_bitmap_file(frame_file_name(0)) == first_film0);
}

TEST_F(FilmRun, AMissingOrBadPictureEndsTheRunBeforeTheFramePaintsAnything) {
    // The pictures load in the order "tresbellenueblonde.bmp", "dos.bmp", "moi_nu.bmp": with
    // several missing, the first of them in that order is the one named.
    struct Case {
        std::vector<const char*> missing;
        const char* bad;  // present but not a bitmap
        const char* message;
        const char* cut = nullptr;  // present but cut short, its last rows missing
    };
    using scene::kBackPicture, scene::kFirstFigurePicture, scene::kSecondFigurePicture;
    const Case cases[] = {
        {{kSecondFigurePicture}, nullptr, "Impossible d'ouvrir le fichier moi_nu.bmp"},
        {{kSecondFigurePicture, kFirstFigurePicture},
         nullptr,
         "Impossible d'ouvrir le fichier tresbellenueblonde.bmp"},
        {{kSecondFigurePicture, kBackPicture}, nullptr, "Impossible d'ouvrir le fichier dos.bmp"},
        {{kBackPicture}, kSecondFigurePicture, "Impossible d'ouvrir le fichier dos.bmp"},
        {{}, kSecondFigurePicture, "Image bitmap incorrecte"},
        {{}, kBackPicture, "Image bitmap incorrecte"},
        // Frame 0 does not draw the second figure, and reads only its headers: still refused.
        {{}, nullptr, "Erreur de lecture du flux", kSecondFigurePicture},
        {{}, nullptr, "Erreur de lecture du flux", kFirstFigurePicture},
    };
    secondary.set_cell(300, 200, 1);
    primary.set_cell(400, 250, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        write_film_pictures();
        for (const char* name : c.missing) std::filesystem::remove(name);
        if (c.bad) std::ofstream(c.bad) << "XX not a bitmap";
        if (c.cut) std::filesystem::resize_file(c.cut, std::filesystem::file_size(c.cut) - 100);
        window.canvas.set_pen_color(clRed);
        const Picture before = window.canvas.surface();
        try {
            run();
            ADD_FAILURE() << "the run went through";
        } catch (const AppError& error) {
            EXPECT_STREQ(error.what(), c.message);
            // Loaded on the film's second thread, thrown here as it was thrown there.
            if (error.what() == std::string(kBadBitmapMessage)) {
                EXPECT_NE(dynamic_cast<const MalformedBitmap*>(&error), nullptr);
            }
        }
        EXPECT_TRUE(window.log.empty());  // nothing painted, nothing read from the screen
        EXPECT_TRUE(window.canvas.surface() == before);
        EXPECT_TRUE(written_files().empty());
        // The colours were set before the pictures were loaded.
        EXPECT_EQ(window.canvas.pen_color(), clGreen);
    }
}

TEST_F(FilmRun, APictureGoneLaterEndsTheRunAtTheFirstFrameThatReadsItAndEarlierFilesStay) {
    secondary.set_cell(300, 200, 1);
    primary.set_cell(400, 250, 1);
    // Frame 30 is captured after its layer 1; the picture goes right then, so frame 30 still
    // paints its layer 2. A frame's pictures are read while the frame before it is painted, so
    // frame 31's may have been read before the picture went: the run ends at frame 31 or 32,
    // whichever read it first after, and nothing of that frame is painted.
    window.screen.before_read = [this](int n) {
        if (n > 0) check_frame_file(n - 1);
        if (n == 30) std::filesystem::remove(scene::kBackPicture);
    };
    try {
        run();
        ADD_FAILURE() << "the run went through";
    } catch (const AppError& error) {
        EXPECT_STREQ(error.what(), "Impossible d'ouvrir le fichier dos.bmp");
    }
    const std::int32_t last = std::int32_t(captures()) - 1;
    ASSERT_TRUE(last == 30 || last == 31) << last;
    check_frame_file(last);
    std::vector<std::string> expected;
    for (std::int32_t f = 0; f <= last; ++f) expected.push_back(frame_file_name(f));
    EXPECT_EQ(written_files(), sorted(expected));
    ASSERT_GE(window.log.size(), 2u);
    EXPECT_EQ(window.log[window.log.size() - 2].kind, Event::kCapture);
    EXPECT_EQ(window.log.back().kind, Event::kWrite);  // the last frame's layer 2, the last thing
    EXPECT_EQ(decode_color(window.log.back().written.pixel(0, 0)).tag, kSecondFigure);
}

// A frame's file is saved while the next frame is painted, but nothing more shows on the window
// before the save has gone through: a frame that cannot be saved (a folder has its name) ends the
// run right after its capture, with its own layer 2 unpainted when it was captured before it. Its
// failure is the one reported even when the next frame's picture has gone meanwhile.
TEST_F(FilmRun, AFrameThatCannotBeSavedEndsTheRunRightAfterItsCapture) {
    struct Case {
        std::int32_t frame;
        const char* gone;  // a picture removed at the frame's capture
    };
    const Case cases[] = {{4, nullptr}, {30, nullptr}, {4, scene::kBackPicture}};
    secondary.set_cell(300, 200, 1);
    primary.set_cell(400, 250, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE("frame " + std::to_string(c.frame) + (c.gone ? ", a picture gone" : ""));
        write_film_pictures();
        for (const std::string& name : written_files()) std::filesystem::remove_all(name);
        window.log.clear();
        std::filesystem::create_directory(frame_file_name(c.frame));
        window.screen.before_read = [&](int n) {
            if (n > 0) check_frame_file(n - 1);
            if (c.gone && n == c.frame) std::filesystem::remove(c.gone);
        };
        window.screen.reads = 0;
        try {
            run();
            ADD_FAILURE() << "the run went through";
        } catch (const AppError& error) {
            EXPECT_EQ(error.what(), "Impossible de créer le fichier " + frame_file_name(c.frame));
        }
        EXPECT_EQ(captures(), std::size_t(c.frame) + 1);
        ASSERT_FALSE(window.log.empty());
        EXPECT_EQ(window.log.back().kind, Event::kCapture);
        std::vector<std::string> expected;
        for (std::int32_t f = 0; f <= c.frame; ++f) expected.push_back(frame_file_name(f));
        EXPECT_EQ(written_files(), sorted(expected));
        EXPECT_TRUE(std::filesystem::is_directory(frame_file_name(c.frame)));
    }
}

TEST_F(FilmRun, AScreenThatCannotBeReadEndsTheRunAtItsCapture) {
    secondary.set_cell(300, 200, 1);
    primary.set_cell(400, 250, 1);
    window.screen.before_read = [this](int n) {
        if (n > 0) check_frame_file(n - 1);
        if (n == 5) window.screen.set_unreadable(true);
    };
    try {
        run();
        ADD_FAILURE() << "the run went through";
    } catch (const AppError& error) {
        EXPECT_STREQ(error.what(), "Le canevas ne permet pas de dessiner");
    }
    EXPECT_EQ(written_files(), sorted({frame_file_name(0), frame_file_name(1), frame_file_name(2),
                                       frame_file_name(3), frame_file_name(4)}));
    // Frame 5 painted both its layers before its capture failed.
    ASSERT_GE(window.log.size(), 3u);
    EXPECT_EQ(window.log[window.log.size() - 3].kind, Event::kWrite);
    EXPECT_EQ(window.log[window.log.size() - 2].kind, Event::kWrite);
    EXPECT_EQ(window.log.back().kind, Event::kCapture);
    EXPECT_EQ(captures(), 6u);  // the sixth read is the one that failed
}

TEST_F(FilmRun, AFrameFileThatCannotBeCreatedEndsTheRun) {
    secondary.set_cell(300, 200, 1);
    primary.set_cell(400, 250, 1);
    for (const char* picture :
         {scene::kFirstFigurePicture, scene::kBackPicture, scene::kSecondFigurePicture})
        ::chmod(picture, 0644);

    // A folder that may not be written: not even frame 0 gets its file.
    ::chmod(folder.path().c_str(), 0755);
    EXPECT_EQ(run_unprivileged([this] { run(); }), "Impossible de créer le fichier film0.bmp");
    EXPECT_TRUE(written_files().empty());

    // A read-only file of a frame's name: the frames before it keep their files, the read-only
    // one is left as it was, and no later frame is rendered.
    ::chmod(folder.path().c_str(), 0777);
    std::ofstream(frame_file_name(3)) << "kept";
    ::chmod(frame_file_name(3).c_str(), 0444);
    EXPECT_EQ(run_unprivileged([this] { run(); }), "Impossible de créer le fichier film3.bmp");
    EXPECT_EQ(written_files(), sorted({frame_file_name(0), frame_file_name(1), frame_file_name(2),
                                       frame_file_name(3)}));
    std::string kept;
    std::getline(std::ifstream(frame_file_name(3)), kept);
    EXPECT_EQ(kept, "kept");
    EXPECT_EQ(load_bitmap_file(frame_file_name(2)).width(), TestWindow::kWidth + 20);
}

}  // namespace
}  // namespace vb
