/*
 * Follows the choices made for a new scene from the dialog to the scene maker, without opening a
 * window. NewSceneChoices is filled in by hand, then scene_request turns it into a request, and
 * choices_problem gives the French sentence that stands in its way, or an empty one. The folder
 * tests work on real files in a scratch folder, since the answers depend on what the disk holds.
 * The last test checks the shrinking of a picture for its preview on pixels small enough to
 * average by hand.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "scene/scene_files.h"
#include "shell/new_scene_dialog/picture_preview.h"
#include "shell/new_scene_dialog/scene_choices.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"

namespace vb {
namespace {

namespace fs = std::filesystem;
using scene_import::MaskSource;
using test_support::write_file_bytes;

// Both figures, a key colour, the folder "scene".
NewSceneChoices two_figures() {
    NewSceneChoices choices;
    // The array is indexed by the role's number. The back and background pictures stay unchosen,
    // so a test adds just what it is about.
    choices.pictures[int(PictureRole::kFirstFigure)] = "a.png";
    choices.pictures[int(PictureRole::kSecondFigure)] = "b.png";
    choices.folder = "scene";
    return choices;
}

TEST(NewSceneChoices, TheRequestTakesEachPictureToItsFileAndReplaceToForce) {
    NewSceneChoices choices = two_figures();
    choices.pictures[int(PictureRole::kBackground)] = "land.jpg";
    choices.mask = MaskSource{MaskSource::Kind::kKey, rgb(0, 255, 0), 12};
    choices.replace = true;
    const scene_import::SceneRequest request = scene_request(choices);
    EXPECT_EQ(request.folder, "scene");
    EXPECT_EQ(request.first, "a.png");
    EXPECT_EQ(request.second, "b.png");
    EXPECT_EQ(request.back, std::nullopt);  // none chosen: the scene's stays as it is
    EXPECT_EQ(request.background, "land.jpg");
    EXPECT_EQ(request.mask.kind, MaskSource::Kind::kKey);
    EXPECT_EQ(request.mask.key, rgb(0, 255, 0));
    EXPECT_EQ(request.mask.tolerance, 12);
    EXPECT_TRUE(request.force);

    // The same pictures with the box unticked and a default mask: force follows replace alone,
    // whatever pictures are chosen.
    choices.replace = false;
    choices.mask = MaskSource{};
    EXPECT_FALSE(scene_request(choices).force);
    // The dialog's default is the scene maker's.
    EXPECT_EQ(scene_request(choices).mask.kind, MaskSource::Kind::kUnset);
}

TEST(NewSceneChoices, AFolderNewOrEmptyOrAReplacedScene) {
    // The relative paths below count on the scratch folder being the current one while this object
    // lives.
    const test_support::ScratchFolder scratch("vb-new-scene");
    fs::create_directory("empty");
    fs::create_directory("scene");
    // The back picture alone is enough for the folder to be taken for a scene.
    write_file_bytes((fs::path("scene") / scene::kBackPicture).string(), "x");
    fs::create_directory("photos");
    write_file_bytes("photos/a.png", "x");
    write_file_bytes("file", "x");

    struct Case {
        const char* name;
        const char* folder;
        FolderState state;
        bool replace;
        std::vector<PictureRole> pictures;
        MaskSource::Kind masks;
        std::string problem;  // empty: none
    };
    const std::vector<PictureRole> both = {PictureRole::kFirstFigure, PictureRole::kSecondFigure};
    // Replacing opens the way into a scene's folder, not into one with other files: "photos" is
    // refused although its row has replace set. A new or empty folder needs both figures and a way
    // to make masks, while an existing scene takes a background alone with no masks.
    const Case cases[] = {
        {"new", "new/deeper", FolderState::kMissing, false, both, MaskSource::Kind::kUnset, ""},
        {"empty", "empty", FolderState::kEmpty, false, both, MaskSource::Kind::kAuto, ""},
        {"no folder", "", FolderState::kMissing, false, both, MaskSource::Kind::kUnset,
         "Choisissez le dossier de la scène."},
        {"a scene, not replaced", "scene", FolderState::kScene, false, both,
         MaskSource::Kind::kUnset,
         "Le dossier « scene » contient déjà une scène : cochez « Remplacer » pour remplacer ses "
         "fichiers."},
        {"a scene replaced", "scene", FolderState::kScene, true, both, MaskSource::Kind::kUnset,
         ""},
        // What is not chosen stays as the scene has it, its masks too.
        {"a scene's background alone",
         "scene",
         FolderState::kScene,
         true,
         {PictureRole::kBackground},
         MaskSource::Kind::kNone,
         ""},
        {"a scene, nothing chosen",
         "scene",
         FolderState::kScene,
         true,
         {},
         MaskSource::Kind::kUnset,
         "Choisissez au moins une image."},
        {"other files", "photos", FolderState::kOther, true, both, MaskSource::Kind::kUnset,
         "Le dossier « photos » contient d'autres fichiers : choisissez un dossier nouveau ou "
         "vide, ou une scène."},
        {"a file", "file", FolderState::kNotAFolder, false, both, MaskSource::Kind::kUnset,
         "Le dossier « file » est un fichier : choisissez un dossier."},
        // A new scene has both figures' pictures and masks: the editor opens on them.
        {"new, one figure",
         "new",
         FolderState::kMissing,
         false,
         {PictureRole::kFirstFigure},
         MaskSource::Kind::kUnset,
         "Une nouvelle scène a besoin des deux personnages de face."},
        {"empty, no masks", "empty", FolderState::kEmpty, false, both, MaskSource::Kind::kNone,
         "Une nouvelle scène n'a pas encore de masques : choisissez comment les faire."},
    };
    for (const Case& c : cases) {
        NewSceneChoices choices;
        // No a.png lies directly in the scratch folder, and rows without a problem still pass:
        // what counts here is that a picture is chosen, not that its file can be read.
        for (PictureRole role : c.pictures) choices.pictures[int(role)] = "a.png";
        choices.folder = c.folder;
        choices.replace = c.replace;
        choices.mask.kind = c.masks;
        // An empty name is no folder to look up, so the state written in that row is not compared.
        if (*c.folder != '\0') {
            EXPECT_EQ(folder_state(c.folder), c.state) << c.name;
        }
        EXPECT_EQ(choices_problem(choices), c.problem) << c.name;
    }
}

TEST(NewSceneChoices, TheFolderProposedIsBesideThePictureAndFree) {
    const test_support::ScratchFolder scratch("vb-new-scene");
    fs::create_directory("photos");
    EXPECT_EQ(new_folder_beside("photos/a.png"), "photos/scène");
    fs::create_directory("photos/scène");  // empty: still free
    EXPECT_EQ(new_folder_beside("photos/a.png"), "photos/scène");
    // One file inside makes "scène" taken, and the plain file below takes "scène 2" just as a
    // folder would, so the numbering goes on to 3.
    write_file_bytes("photos/scène/x", "x");
    write_file_bytes("photos/scène 2", "x");  // a file
    EXPECT_EQ(new_folder_beside("photos/a.png"), "photos/scène 3");
}

TEST(PicturePreview, EachPixelIsTheAverageOfThoseItCovers) {
    // 4 x 2 into 2 x 1: each small pixel averages a 2 x 2 square, rounded.
    Picture picture(4, 2);
    // The left square gives red 255 / 4 = 63.75, green 200 / 4 = 50 and blue 31 / 4 = 7.75.
    // Rounded, these are 64, 50 and 8; cutting off the fraction would give 63 and 7.
    picture.set_pixel(0, 0, rgb(0, 0, 0));
    picture.set_pixel(1, 0, rgb(255, 0, 10));
    picture.set_pixel(0, 1, rgb(0, 100, 10));
    picture.set_pixel(1, 1, rgb(0, 100, 11));
    for (int x = 2; x < 4; ++x)
        for (int y = 0; y < 2; ++y) picture.set_pixel(x, y, rgb(9, 9, 9));
    // The box is 2 x 2, but a 4 x 2 picture keeps its proportions: the width sets the scale to one
    // half, and the height becomes 1.
    const Picture small = shrink_by_averaging(picture, scene_import::Size{2, 2});
    ASSERT_EQ(small.width(), 2);
    ASSERT_EQ(small.height(), 1);
    EXPECT_EQ(small.pixel(0, 0), rgb(64, 50, 8));
    EXPECT_EQ(small.pixel(1, 0), rgb(9, 9, 9));
    // A picture smaller than the box keeps its size.
    EXPECT_EQ(shrink_by_averaging(Picture(3, 1), scene_import::Size{96, 68}).width(), 3);
    // An empty picture has no size to scale by; it comes back empty.
    EXPECT_TRUE(shrink_by_averaging(Picture(), scene_import::Size{96, 68}).empty());
}

}  // namespace
}  // namespace vb
