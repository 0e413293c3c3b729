/*
 * Checks how a scene folder becomes a CleanFilmScene, and which options a film can be made with.
 * The folder tests start from a freshly written demo scene, damage or replace some of its files,
 * load it again and compare the failure text, the notes or the drawn frame. A bad picture or mask
 * ends the load with an AppError, while a missing background or masks without marks let it go on
 * and leave a note. The option tests need no folder: they check the refusal texts, the number of
 * frames and the spread of film time over them.
 */
#include "clean_film/clean_film_scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "clean_film/background_cover.h"
#include "clean_film/clean_film_options.h"
#include "clean_film/clean_film_renderer.h"
#include "clean_film_fixture.h"
#include "demo_scene.h"
#include "masks/mask_files.h"
#include "platform/app_error.h"
#include "scene/scene_files.h"
#include "support/scratch_folder.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

// The demo scene's six files in a scratch folder.
class SceneFolder : public ::testing::Test {
  protected:
    // The scratch folder is a member, so it exists before this body writes into it.
    SceneFolder() { demo::write_demo_scene(folder_.path().string()); }
    fs::path file(const char* name) const { return folder_.path() / name; }
    // Gives the failure's text so that a test can compare it whole. A load that succeeds gives a
    // text that matches no expected message, and an exception of another type goes on to fail the
    // test.
    std::string load_failure() const {
        try {
            CleanFilmScene::load(folder_.path());
        } catch (const AppError& error) {
            return error.what();
        }
        return "no failure";
    }
    test_support::ScratchFolder folder_{"vb-clean-film"};
};

TEST_F(SceneFolder, ReadsTheScenesFilesAndDrawsTheSway) {
    // The function passed in supplies the seed, which makes the drawn amplitudes repeatable.
    const CleanFilmScene scene = CleanFilmScene::load(folder_.path(), [] { return 7u; });
    EXPECT_EQ(scene.first_figure.width(), 736);
    EXPECT_EQ(scene.back.height(), 533);
    EXPECT_EQ(scene.background.width(), 1024);
    MaskGrid primary;
    read_mask_file(file(scene::kPrimaryMaskFile).string(), primary);
    EXPECT_EQ(scene.primary, primary);
    EXPECT_TRUE(scene.notes.empty());
    // As "acces fichier" draws them from the same seed.
    UniformRandom random(7);
    // The same seed and the same order of draws give the same doubles, so exact equality is right
    // here.
    const MotionAmplitudes drawn = draw_motion_amplitudes([&] { return random.next(); });
    EXPECT_EQ(scene.amplitudes.FirstTurnX, drawn.FirstTurnX);
    EXPECT_EQ(scene.amplitudes.SecondTurnY, drawn.SecondTurnY);
}

// Each picture and mask named with the reason, on one line.
TEST_F(SceneFolder, AMissingOrBadPictureOrMaskIsNamedWithTheReason) {
    struct Case {
        const char* file;
        enum { kMissing, kGarbage, kFolder } what;
        const char* reason;
    };
    // The background is here as garbage but not as missing: a missing one is a note and not a
    // failure, as the next test shows.
    const Case cases[] = {
        {scene::kFirstFigurePicture, Case::kMissing, "No such file or directory"},
        {scene::kBackPicture, Case::kGarbage, "not a Windows bitmap (.bmp) picture"},
        {scene::kSecondFigurePicture, Case::kFolder, "Is a directory"},
        {scene::kPrimaryMaskFile, Case::kMissing, "No such file or directory"},
        {scene::kSecondaryMaskFile, Case::kGarbage,
         "not a mask file (a line holds no whole number)"},
        {scene::kBackgroundPicture, Case::kGarbage, "not a Windows bitmap (.bmp) picture"},
    };
    for (const Case& c : cases) {
        const fs::path path = file(c.file);
        // The good file is set aside and put back at the end of the round, so one file at a time
        // is bad and the message can be about no other.
        const fs::path kept = path.string() + ".kept";
        fs::rename(path, kept);
        if (c.what == Case::kGarbage) std::ofstream(path) << "this is no picture\r\n";
        if (c.what == Case::kFolder) fs::create_directory(path);
        const std::string message = load_failure();
        EXPECT_EQ(message, path.string() + ": " + c.reason);
        EXPECT_EQ(message.find('\n'), std::string::npos);
        // Clears the garbage file or the folder, and does nothing where the file was merely
        // missing. It has to come before the rename, which could not put a file in a folder's
        // place.
        fs::remove_all(path);
        fs::rename(kept, path);
    }
}

TEST_F(SceneFolder, AMissingBackgroundGivesAPlainColourAndANote) {
    fs::remove(file(scene::kBackgroundPicture));
    const CleanFilmScene scene = CleanFilmScene::load(folder_.path());
    EXPECT_TRUE(scene.background.empty());
    ASSERT_EQ(scene.notes.size(), 1u);
    EXPECT_EQ(scene.notes[0], file(scene::kBackgroundPicture).string() +
                                  ": missing, the film has a plain dark colour behind the panel");
    // An empty background still gives a cover of the full size asked for, filled with the plain
    // colour.
    EXPECT_EQ(cover_with_background(scene.background, 8, 6),
              Picture(8, 6, kCleanFilmPlainBackground));
}

TEST_F(SceneFolder, MasksWithoutMarksAreNotedAndLeaveTheBackgroundAlone) {
    // The secondary mask keeps its marks, so the first layer still shows and the note speaks of
    // the second layer alone.
    write_mask_file(file(scene::kPrimaryMaskFile).string(), MaskGrid{});
    CleanFilmScene scene = CleanFilmScene::load(folder_.path());
    ASSERT_EQ(scene.notes.size(), 1u);
    EXPECT_EQ(scene.notes[0],
              "no cell is marked in corvinel.txt: the film's second layer shows nothing");

    // A mark only where no layer reads (the grid's last column) counts as none.
    MaskGrid edge_only;
    // The primary mask is still blank from the step above. With this one counted as blank too, a
    // single note covers both masks in place of one for each.
    edge_only.set_cell(MaskGrid::kWidth, 10, 1);
    write_mask_file(file(scene::kSecondaryMaskFile).string(), edge_only);
    scene = CleanFilmScene::load(folder_.path());
    ASSERT_EQ(scene.notes.size(), 1u);
    EXPECT_EQ(scene.notes[0],
              "no cell is marked in corvinel.txt nor in corvinels.txt: the film shows the "
              "background alone");
    CleanFilmOptions options;
    options.width = 320;
    options.height = 180;
    CleanFilmRenderer renderer(scene, options);
    Picture frame;
    renderer.render(0, frame);
    // With nothing marked, neither layer may change a pixel, so the frame equals the cover
    // exactly.
    EXPECT_EQ(frame, cover_with_background(scene.background, 320, 180));
}

// The demo scene as a user first sees it: the background all round, the figures on the panel.
// With VB_CLEAN_FILM_DUMP set, the frames are written there to look at.
TEST_F(SceneFolder, TheDemoSceneShowsItsFiguresOverItsBackground) {
    // A fixed seed gives the same sway in each run, so the pixel counts below do not vary.
    const CleanFilmScene scene = CleanFilmScene::load(folder_.path(), [] { return 2026u; });
    CleanFilmOptions options;
    CleanFilmRenderer renderer(scene, options);
    const Picture cover = cover_with_background(scene.background, 1280, 720);
    // From the first frame to the last of the default 240.
    for (const std::int32_t index : {0, 30, 60, 120, 239}) {
        Picture frame;
        renderer.render(index, frame);
        clean_film_test::dump_frame(frame, "demo-" + std::to_string(index));
        // The two left corners must be plain background, which shows that the panel reaches
        // neither of them.
        EXPECT_EQ(frame.pixel(0, 0), cover.pixel(0, 0)) << index;
        EXPECT_EQ(frame.pixel(0, 719), cover.pixel(0, 719)) << index;
        std::int32_t changed = 0;
        for (std::int32_t y = 0; y < 720; ++y)
            for (std::int32_t x = 0; x < 1280; ++x)
                changed += frame.pixel(x, y) != cover.pixel(x, y);
        // More than 46,080 and fewer than 460,800 of the 921,600 pixels must differ from the
        // background: the figures are there, but do not fill the frame. A figure pixel that
        // happens to have the background's colour is not counted.
        EXPECT_GT(changed, 1280 * 720 / 20) << index;
        EXPECT_LT(changed, 1280 * 720 / 2) << index;
    }
}

TEST(CleanFilmOptions, RefusesWhatNoFilmCanBeMadeWith) {
    struct Case {
        std::int32_t width, height;
        double fps, seconds;
        SideRule sides;
        const char* problem;
    };
    // An empty problem means the options are accepted. The accepted rows include the limits
    // themselves, 7680 x 4320 and 240 fps, and the refused ones go just past them. Odd sides pass
    // under kAny and fail under kEven. The product of fps and seconds counts as well: 240 fps for
    // 0.01 seconds makes 2.4 frames and passes, 1 fps for 0.2 seconds makes none.
    const Case cases[] = {
        {1280, 720, 30, 8, SideRule::kEven, ""},
        {7680, 4320, 240, 0.01, SideRule::kEven, ""},
        {1, 1, 1, 1, SideRule::kAny, ""},
        {1281, 721, 30, 8, SideRule::kAny, ""},
        {0, 720, 30, 8, SideRule::kEven, "size 0 x 720: each side needs at least 2 pixels"},
        {1280, 0, 30, 8, SideRule::kAny, "size 1280 x 0: each side needs at least 1 pixel"},
        {7682, 720, 30, 8, SideRule::kEven, "size 7682 x 720: too large (at most 7680 x 4320)"},
        {1280, 4322, 30, 8, SideRule::kAny, "size 1280 x 4322: too large (at most 7680 x 4320)"},
        {1281, 720, 30, 8, SideRule::kEven,
         "size 1281 x 720: a video needs even sides (its colours are kept for two by two "
         "pixels); 1280 x 720 would do"},
        {1280, 720, 0, 8, SideRule::kEven, "fps 0: must be above 0 and at most 240"},
        {1280, 720, 240.5, 8, SideRule::kEven, "fps 240.5: must be above 0 and at most 240"},
        {1280, 720, 30, 0, SideRule::kEven, "seconds 0: must be above 0 and at most 3600"},
        {1280, 720, 30, 3601, SideRule::kEven, "seconds 3601: must be above 0 and at most 3600"},
        {1280, 720, 1, 0.2, SideRule::kEven, "fps 1 for 0.2 seconds: not even one frame"},
    };
    for (const Case& c : cases) {
        CleanFilmOptions o;
        o.width = c.width;
        o.height = c.height;
        o.fps = c.fps;
        o.seconds = c.seconds;
        EXPECT_EQ(clean_film_options_problem(o, c.sides), c.problem)
            << c.width << " x " << c.height << ", " << c.fps << " fps, " << c.seconds << " s";
    }
    CleanFilmOptions bad;
    bad.fps = 0;
    // The renderer's constructor refuses such options itself, even when the caller has not asked
    // for the problem first.
    EXPECT_THROW(CleanFilmRenderer(CleanFilmScene{}, bad), AppError);
}

TEST(CleanFilmOptions, SpreadsTheTwoTurnsOverTheFrames) {
    CleanFilmOptions o;
    EXPECT_EQ(clean_film_frame_count(o), 240);
    o.fps = 24;
    o.seconds = 2.51;
    // 24 x 2.51 is 60.24, and the part of a frame left over is dropped.
    EXPECT_EQ(clean_film_frame_count(o), 60);
    EXPECT_EQ(clean_film_time(0, 240), 0);
    EXPECT_EQ(clean_film_time(239, 240), 100);
    // The step is 100 / (count - 1), so that the first frame falls on film time 0 and the last on
    // exactly 100, the end of the second turn.
    EXPECT_DOUBLE_EQ(clean_film_time(1, 240), 100.0 / 239);
    // A film of one frame has no step to divide by and stays at the start.
    EXPECT_EQ(clean_film_time(0, 1), 0);
}

}  // namespace
}  // namespace vb
