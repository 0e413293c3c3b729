/*
 * Runs import_scene on small made-up pictures and reads back what lands in the folder "scene":
 * bitmaps, mask files and the printed report. Each test gets a fresh scratch folder, in which all
 * the relative names are resolved, writes its source pictures there, fills a SceneRequest and
 * imports it. Results are checked by exact pixels and cells, with geometry worked out by hand, or
 * by overlap where the mask is found automatically. The later tests cover what must hold around
 * the writing: refusal without force, all or nothing, the clearing of leftovers and the order of
 * progress reports. Several tests reuse one request, so a field set early still counts in later
 * imports.
 */
#include "scene_import/scene_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>

#include "mask_difference.h"
#include "masks/mask_files.h"
#include "platform/bitmap_file.h"
#include "scene/scene_files.h"
#include "scene_import/cutout.h"
#include "scene_import/import_error.h"
#include "scene_import/scene_writing.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"
#include "test_pictures.h"

namespace vb::scene_import {
namespace {

namespace fs = std::filesystem;
using test_pictures::encode;
using test_pictures::to_image;
using test_support::read_file_bytes;
using test_support::write_file_bytes;

constexpr Color kGrey = rgb(128, 128, 128);  // the border when there is no key
constexpr Color kGreen = rgb(0, 255, 0);
constexpr Color kRed = rgb(230, 20, 20);

std::string in_scene(const char* name) { return (fs::path("scene") / name).string(); }

// The mask a rectangle of picture pixels gives: the cells with the same numbers, pixel column 0
// and row 0 having none.
MaskGrid cells_of(Rect pixels) {
    // The right and bottom edges are exclusive. Rect{100, 0, 200, 150} gives columns 100 to 199
    // and rows 1 to 149, which is 100 x 149 = 14900 cells.
    MaskGrid grid;
    for (std::int32_t x = std::max(1, pixels.left); x < pixels.right; ++x)
        for (std::int32_t y = std::max(1, pixels.top); y < pixels.bottom; ++y)
            grid.set_cell(x, y, 1);
    return grid;
}

// The names in a folder, sorted.
std::vector<std::string> entries_of(const std::string& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator promises no order, so without the sort the comparisons with fixed lists
    // could fail by chance. The order is by character code: names with a leading dot come first,
    // and capitals come before small letters.
    std::sort(names.begin(), names.end());
    return names;
}

MaskGrid read_mask(const std::string& name) {
    MaskGrid grid;
    read_mask_file(name, grid);
    return grid;
}

// Lets an ImportError escape, which fails the calling test; the tests that expect a failure go
// through import_failure instead.
std::string import(const SceneRequest& request) {
    std::ostringstream out;
    import_scene(request, out);
    return out.str();
}

// The error the import stops with, none when it goes through; `out` gets what it printed.
std::optional<ImportError> import_failure(const SceneRequest& request, std::ostream& out) {
    // An exception of another type is not caught here, so it fails the test instead of passing for
    // a refused import.
    try {
        import_scene(request, out);
    } catch (const ImportError& error) {
        return error;
    }
    return std::nullopt;
}

std::optional<ImportError> import_failure(const SceneRequest& request) {
    std::ostringstream out;
    return import_failure(request, out);
}

// GoogleTest builds a new fixture object for each test, so no test sees the files of another.
class ScenePlanTest : public ::testing::Test {
  protected:
    test_support::ScratchFolder folder_{"vb-scene-plan"};
};

TEST_F(ScenePlanTest, FiguresAndTheirMasksCellForPixel) {
    // The figures are 736 x 533 already, so their pixels are the bitmap's: the masks must mark
    // exactly the cells of the figure's pixels, as the film and the cut-out export read them.
    const Rect first_figure{100, 0, 200, 150};  // its row 0 has no cells
    const Rect second_figure{0, 500, 50, 533};  // its column 0 neither, and row 532 is the last
    // Four bands keep the alpha, so the transparent ground is what separates the figure here. The
    // second picture is saved with three bands and has to be separated by its green.
    test_pictures::write_picture(
        "first.png", test_pictures::rectangle_on(kFigureSize, clBlack, 0, first_figure, kRed), 4,
        ".png");
    test_pictures::write_picture(
        "second.png", test_pictures::rectangle_on(kFigureSize, kGreen, 255, second_figure, kRed), 3,
        ".png");

    SceneRequest request;
    request.folder = "scene";
    request.first = "first.png";
    const std::string printed = import(request);
    // The total of 392288 is 736 x 533. The marked 14900 is 100 columns by 149 rows, one row less
    // than the rectangle's 150 because pixel row 0 has no cells.
    EXPECT_EQ(printed,
              "scene/tresbellenueblonde.bmp: 736 x 533 from first.png (pixel for pixel)\n"
              "scene/corvinels.txt: 14900 of 392288 cells marked, where first.png is opaque\n");
    // The first figure's mask is the file called secondary and the second figure's is the one
    // called primary. The pairing is crossed on purpose in all these tests; first_difference gives
    // an empty text when two grids agree.
    EXPECT_EQ(
        first_difference(read_mask(in_scene(scene::kSecondaryMaskFile)), cells_of(first_figure)),
        "");
    const Picture first = load_bitmap_file(in_scene(scene::kFirstFigurePicture));
    // One pixel well inside the figure, then column 99, the last one before its left edge at 100.
    EXPECT_EQ(first.pixel(150, 100), kRed);
    EXPECT_EQ(first.pixel(99, 100), kGrey);  // transparent pixels take the border's colour

    // The first figure's files exist by now, and this request does not force. Left in, the first
    // figure would have the second import refused.
    request.first.reset();
    request.second = "second.png";
    request.mask = MaskSource{MaskSource::Kind::kKey, kGreen, 32};
    import(request);
    EXPECT_EQ(
        first_difference(read_mask(in_scene(scene::kPrimaryMaskFile)), cells_of(second_figure)),
        "");
    const Picture second = load_bitmap_file(in_scene(scene::kSecondFigurePicture));
    // Column 0 has no cells, yet its pixels still reach the bitmap. Column 50 is the first one
    // right of the figure and keeps the source's own green.
    EXPECT_EQ(second.pixel(0, 532), kRed);
    EXPECT_EQ(second.pixel(50, 532), kGreen);
}

TEST_F(ScenePlanTest, WithAKeyTheBorderAndTheTransparentPixelsTakeTheKeysColor) {
    // 368 x 533 with a transparent stripe on the left: fitted into the middle of the figure,
    // with a border of 184 pixels on either side.
    const RgbaPicture cutout =
        test_pictures::rectangle_on(Size{368, 533}, clBlack, 0, Rect{10, 0, 368, 533}, kRed);
    // The figure starts at 10 in the source, so it lands at 184 + 10 = 194 and ends before 184 +
    // 368 = 552.
    test_pictures::write_picture("cutout.png", cutout, 4, ".png");
    SceneRequest request;
    request.folder = "scene";
    request.second = "cutout.png";
    // With a tolerance of 0 the hidden pixels must get exactly the key's colour; a shade beside it
    // would not count as background.
    request.mask = MaskSource{MaskSource::Kind::kKey, kGreen, 0};
    import(request);
    const Picture picture = load_bitmap_file(in_scene(scene::kSecondFigurePicture));
    // Column 183 is the last of the left border, 190 lies in the transparent stripe from 184 to
    // 193, 194 is the figure's first column and 552 the first of the right border.
    EXPECT_EQ(picture.pixel(183, 300), kGreen);
    EXPECT_EQ(picture.pixel(190, 300), kGreen);
    EXPECT_EQ(picture.pixel(194, 300), kRed);
    EXPECT_EQ(picture.pixel(552, 300), kGreen);
    EXPECT_EQ(first_difference(read_mask(in_scene(scene::kPrimaryMaskFile)),
                               cells_of(Rect{194, 0, 552, 533})),
              "");
}

TEST_F(ScenePlanTest, SoftEdgesKeepTheirColorsOnlyHiddenPixelsTakeTheBorders) {
    // A cut-out of 736 x 533 with every alpha: the pixels the film draws (alpha from 128) come
    // through pixel for pixel, the hidden ones are the border's grey.
    const RgbaPicture exact = test_pictures::noise(kFigureSize, true, 11);
    test_pictures::write_picture("exact.png", exact, 4, ".png");
    // Twice that, a white figure whose edge fades out over 64 pixels: shrunk, its soft edge is
    // still white, with nothing between it and the grey.
    RgbaPicture fading(Size{1472, 1066});
    // Alpha is 0 up to column 600 and grows by 4 a column: 128 at column 632, and 255 from column
    // 664, where 256 is clamped. Halved, the fade covers columns 300 to 331 and passes 128 near
    // 316.
    for (std::int32_t y = 0; y < fading.height(); ++y)
        for (std::int32_t x = 0; x < fading.width(); ++x)
            fading.set(x, y, clWhite, std::uint8_t(std::clamp((x - 600) * 4, 0, 255)));
    test_pictures::write_picture("fading.png", fading, 4, ".png");
    SceneRequest request;
    request.folder = "scene";
    request.first = "exact.png";
    request.second = "fading.png";
    import(request);

    const Picture first = load_bitmap_file(in_scene(scene::kFirstFigurePicture));
    // Mismatches are counted and checked once, so a broken import gives one message rather than
    // one for each of 392288 pixels.
    int wrong = 0;
    for (std::int32_t y = 0; y < 533; ++y)
        for (std::int32_t x = 0; x < 736; ++x)
            if (first.pixel(x, y) != (exact.alpha(x, y) >= 128 ? exact.color(x, y) : kGrey))
                ++wrong;
    EXPECT_EQ(wrong, 0);

    const Picture second = load_bitmap_file(in_scene(scene::kSecondFigurePicture));
    const MaskGrid mask = read_mask(in_scene(scene::kPrimaryMaskFile));
    int soft_edge = 0;
    // Starts at 1 because column 0 has no cells to compare. One row is enough, as the picture is
    // the same in every row.
    for (std::int32_t x = 1; x < 736; ++x) {
        const Color c = second.pixel(x, 300);
        // A pixel is either the border's grey or white to within 5 in each channel. Blending the
        // hidden colour into the edge would give values between 128 and 250, which fail here.
        EXPECT_TRUE(c == kGrey || std::min({red_of(c), green_of(c), blue_of(c)}) >= 250)
            << x << ": " << std::hex << c;
        // Picture and mask must agree on where the figure ends: a grey pixel has no marked cell,
        // any other has one.
        EXPECT_EQ(mask.marked(x, 300), c != kGrey) << x;
        soft_edge += x >= 300 && x < 332 && c != kGrey;
    }
    // About 16 columns, 316 to 331, should be drawn in the soft edge. If none were, the colour
    // check above would pass without having tested an edge.
    EXPECT_GT(soft_edge, 10) << "the edge half-transparent after the shrink";
}

// A photo of a figure: an ellipse of reddish speckled cloth on speckled grass, no transparency.
RgbaPicture photo_of_a_figure(Size size, double cx, double cy, double rx, double ry) {
    RgbaPicture picture(size);
    // A fixed seed gives the same speckles on every run, so the measured overlap does not drift.
    std::mt19937 random(3);
    std::uniform_int_distribution<int> shift(-25, 25);
    // The base colours stay at least 25 away from 0 and 255, so the shifted values are never
    // negative before the cast. Red runs from 165 to 215 in the cloth and from 45 to 95 in the
    // grass, so a limit between them tells the two apart.
    const auto speckled = [&](int r, int g, int b) {
        return rgb(unsigned(r + shift(random)), unsigned(g + shift(random)),
                   unsigned(b + shift(random)));
    };
    for (std::int32_t y = 0; y < size.height; ++y)
        for (std::int32_t x = 0; x < size.width; ++x) {
            // Scaled by the radii, the ellipse becomes the unit circle, and a pixel is inside when
            // its squared distance from the centre is at most 1.
            const double u = (x - cx) / rx, v = (y - cy) / ry;
            picture.set(x, y, u * u + v * v <= 1 ? speckled(190, 70, 60) : speckled(70, 150, 60),
                        255);
        }
    return picture;
}

TEST_F(ScenePlanTest, APictureWithoutTransparencyIsCutOutAutomaticallyUnlessAsked) {
    fs::create_directory("scene");
    // Ten characters that are easy to recognise stand for a mask already in the folder: the first
    // import must replace them, and the last one must leave them untouched.
    const std::string old_mask(10, '7');
    write_file_bytes(in_scene(scene::kPrimaryMaskFile), old_mask);
    // 400 x 300, enlarged by 533 / 300 to 711 x 533 and placed 12 pixels from the left.
    test_pictures::write_picture("photo.png", photo_of_a_figure(Size{400, 300}, 200, 150, 110, 80),
                                 3, ".png");
    SceneRequest request;
    request.folder = "scene";
    request.second = "photo.png";
    // Stays set for all three imports below, each of which finds files of the one before.
    request.force = true;
    const std::string printed = import(request);
    const MaskGrid found = read_mask(in_scene(scene::kPrimaryMaskFile));
    // The count is taken from the mask just read back, so the report is checked against the file
    // and not against a fixed number that depends on the search.
    EXPECT_NE(printed.find("scene/corvinel.txt: " + std::to_string(marked_cells(found)) +
                           " of 392288 cells marked, found automatically in photo.png (the mask "
                           "editor's \"Sélection auto\" corrects it)\n"),
              std::string::npos)
        << printed;
    // Measured 0.99; the enlargement blurs the outline by a pixel or two.
    const double scale = 533.0 / 300;
    // The expected figure is drawn afresh at the fitted size, with centre and radii scaled by 533
    // / 300 and the centre moved right by 12. Its speckles differ from the enlarged photo's, which
    // does no harm because it is used for its outline alone.
    const RgbaPicture fitted =
        photo_of_a_figure(Size{736, 533}, 12 + 200 * scale, 150 * scale, 110 * scale, 80 * scale);
    std::int64_t both = 0, either = 0;
    for (std::int32_t x = 1; x <= MaskGrid::kWidth; ++x)
        for (std::int32_t y = 1; y <= MaskGrid::kHeight; ++y) {
            // The grid's last column and row lie outside the picture, so contains has to be asked
            // before the colour is read. The limit of 120 falls between the grass's red, at most
            // 95, and the cloth's, at least 165.
            const bool figure = fitted.contains(x, y) && red_of(fitted.color(x, y)) > 120;
            both += figure && found.marked(x, y);
            either += figure || found.marked(x, y);
        }
    // The cells in both shapes divided by the cells in either: 1 is a perfect match, and missing
    // cells lower it just as surplus ones do. The conversion to double keeps the division from
    // being cut to 0.
    EXPECT_GE(double(both) / double(either), 0.95);

    // Asked for the alpha of a picture that has none: the whole fitted picture is the figure,
    // and the printout says why.
    test_pictures::write_picture("photo.jpg", test_pictures::noise(Size{400, 300}, false), 3,
                                 ".jpg");
    request.second = "photo.jpg";
    request.mask.kind = MaskSource::Kind::kAlpha;
    // The 378252 cells are 711 columns by 532 rows, as pixel row 0 has none. The columns run from
    // 12 up to 12 + 711 = 723, exclusive.
    EXPECT_EQ(import(request),
              "scene/moi_nu.bmp: 736 x 533 from photo.jpg (400 x 300, enlarged to 711 x 533)\n"
              "scene/corvinel.txt: 378252 of 392288 cells marked, all of photo.jpg: it has no "
              "transparency (--mask-from key:RRGGBB makes a mask from a plain background)\n");
    EXPECT_EQ(first_difference(read_mask(in_scene(scene::kPrimaryMaskFile)),
                               cells_of(Rect{12, 0, 723, 533})),
              "");

    // And "none" leaves the mask alone even for a cut-out.
    write_file_bytes(in_scene(scene::kPrimaryMaskFile), old_mask);
    // This picture does have transparency, so a mask could be made from it; the request alone must
    // prevent that.
    test_pictures::write_picture("cutout.png", test_pictures::noise(Size{400, 300}, true), 4,
                                 ".png");
    request.second = "cutout.png";
    request.mask.kind = MaskSource::Kind::kNone;
    EXPECT_NE(import(request).find("scene/corvinel.txt: left as it is (--mask-from none)"),
              std::string::npos);
    EXPECT_EQ(read_file_bytes(in_scene(scene::kPrimaryMaskFile)), old_mask);
}

TEST_F(ScenePlanTest, ThePrintoutSaysHowEachPictureWasFitted) {
    // The back is fitted into 736 x 533 either way: 300 x 200 grows by 736 / 300, which makes the
    // height 490.67, rounded to 491. The background is not enlarged, but is brought down to a
    // height of 1536, so 3000 becomes 3000 x 1536 / 2400 = 1920. A side that would shrink below
    // one pixel stays at 1, as with 1 x 2000.
    const struct {
        Size size;
        const char* printed;
    } cases[] = {
        {{300, 200},
         "scene/dos.bmp: 736 x 533 from picture.png (300 x 200, enlarged to 736 x 491)\n"
         "scene/ecranpartielplein.bmp: 300 x 200 from picture.png (pixel for pixel)\n"},
        {{1, 2000},
         "scene/dos.bmp: 736 x 533 from picture.png (1 x 2000, shrunk to 1 x 533)\n"
         "scene/ecranpartielplein.bmp: 1 x 1536 from picture.png (1 x 2000, shrunk to 1 x "
         "1536)\n"},
        {{3000, 2400},
         "scene/dos.bmp: 736 x 533 from picture.png (3000 x 2400, shrunk to 666 x 533)\n"
         "scene/ecranpartielplein.bmp: 1920 x 1536 from picture.png (3000 x 2400, shrunk to "
         "1920 x 1536)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.width) + " x " + std::to_string(c.size.height));
        test_pictures::write_picture("picture.png", test_pictures::noise(c.size, false), 3, ".png");
        SceneRequest request;
        request.folder = "scene";
        request.back = "picture.png";
        request.background = "picture.png";
        // Each row writes the same two files, so from the second row on the import would be
        // refused without this.
        request.force = true;
        EXPECT_EQ(import(request), c.printed);
    }
}

TEST_F(ScenePlanTest, ExistingFilesAreReplacedOnlyWhenForced) {
    fs::create_directory("scene");
    const std::string old_picture(5, 'x');
    // Five bytes that are no bitmap: finding them again proves the file was left alone, and
    // loading a bitmap later proves it was replaced.
    write_file_bytes(in_scene(scene::kBackgroundPicture), old_picture);
    test_pictures::write_picture("cutout.png", test_pictures::noise(Size{300, 300}, true), 4,
                                 ".png");
    test_pictures::write_picture("land.png", test_pictures::noise(Size{900, 600}, false), 3,
                                 ".png");
    SceneRequest request;
    request.folder = "scene";
    request.first = "cutout.png";
    request.background = "land.png";
    const std::optional<ImportError> refused = import_failure(request);
    ASSERT_TRUE(refused) << "replaced without --force";
    EXPECT_EQ(std::string(refused->what()),
              "scene/ecranpartielplein.bmp: exists already (--force replaces it)");
    // The refusal leaves no new entry beside the source pictures and the folder made above.
    EXPECT_EQ(folder_.entries(), (std::vector<std::string>{"cutout.png", "land.png", "scene"}));
    EXPECT_EQ(read_file_bytes(in_scene(scene::kBackgroundPicture)), old_picture);
    EXPECT_EQ(fs::directory_iterator("scene")->path().filename(), scene::kBackgroundPicture);

    // The same request goes through once forced, so the existing file was all that stood in its
    // way.
    request.force = true;
    const std::string printed = import(request);
    EXPECT_NE(
        printed.find("scene/ecranpartielplein.bmp: 900 x 600 from land.png (pixel for pixel)"),
        std::string::npos)
        << printed;
    EXPECT_EQ(load_bitmap_file(in_scene(scene::kBackgroundPicture)).width(), 900);
    EXPECT_TRUE(fs::exists(in_scene(scene::kSecondaryMaskFile)));
}

TEST_F(ScenePlanTest, NothingIsWrittenUnlessEveryPictureCanBeRead) {
    test_pictures::write_picture("good.png", test_pictures::noise(Size{300, 300}, true), 4, ".png");
    // The name promises a picture but the content is text. As the background it is read after both
    // figures, so the failure comes when good pictures are already in hand.
    write_file_bytes("notes.png", "hi\n");
    SceneRequest request;
    request.folder = "scene";
    request.first = "good.png";
    request.second = "good.png";
    request.background = "notes.png";
    const std::optional<ImportError> failure = import_failure(request);
    ASSERT_TRUE(failure) << "imported";
    EXPECT_EQ(failure->file(), "notes.png");
    // Not even the folder may be made before all the pictures are read.
    EXPECT_FALSE(fs::exists("scene"));
}

TEST_F(ScenePlanTest, AFolderThatIsAFileAndAFileThatCannotBeWritten) {
    test_pictures::write_picture("good.png", test_pictures::noise(Size{300, 300}, true), 4, ".png");
    write_file_bytes("scene", "x");
    SceneRequest request;
    request.folder = "scene";
    request.first = "good.png";
    request.second = "good.png";
    const std::optional<ImportError> into_a_file = import_failure(request);
    ASSERT_TRUE(into_a_file) << "imported into a file";
    EXPECT_EQ(std::string(into_a_file->what()), "scene: not a folder");

    // All or nothing: the second figure's name is taken by a folder, found after the first
    // figure's new file is written; the old first figure stays, and no new file is left.
    fs::remove("scene");
    // Makes the scene folder and, inside it, a folder that bears the second figure's file name.
    fs::create_directories(in_scene(scene::kSecondFigurePicture));
    const std::string old_picture = "the old first figure";
    write_file_bytes(in_scene(scene::kFirstFigurePicture), old_picture);
    // Without force the import would stop at the files that exist already and never get as far as
    // writing.
    request.force = true;
    std::ostringstream out;
    const std::optional<ImportError> over_a_folder = import_failure(request, out);
    ASSERT_TRUE(over_a_folder) << "wrote over a folder";
    EXPECT_EQ(std::string(over_a_folder->what()),
              "scene/moi_nu.bmp: cannot be written (Is a directory); nothing was written");
    // Nothing is reported for the first figure either, since its new file was not kept.
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(read_file_bytes(in_scene(scene::kFirstFigurePicture)), old_picture);
    // Just the two entries made above, in sorted order: no masks and no temporary files remain.
    EXPECT_EQ(entries_of("scene"),
              (std::vector<std::string>{scene::kSecondFigurePicture, scene::kFirstFigurePicture}));
}

TEST_F(ScenePlanTest, WhatAStoppedRunLeftIsRemovedByTheNext) {
    test_pictures::write_picture("good.png", test_pictures::noise(Size{300, 300}, true), 4, ".png");
    fs::create_directory("scene");
    // Sets a file's time back by some minutes. It has to run after the file is written, because
    // writing gives it the present time again.
    const auto age = [](const char* name, int minutes) {
        fs::last_write_time(in_scene(name),
                            fs::file_time_type::clock::now() - std::chrono::minutes(minutes));
    };
    // The two names beginning with .varbodine1-scene- and the lock file go although they are new.
    // The other temporary names must fit a scene file followed by six characters, and must be old
    // enough too.
    for (const char* name :
         {".varbodine1-scene-new-moi_nu.bmp-a1B2c3", ".varbodine1-scene-old-corvinel.txt",
          ".corvinel.txt.Xy12Zq", ".dos.bmp.Ab34Cd", ".corvinel.txt.Qw56Er", ".notes.txt.Ab34Cd",
          ".corvinel.txt.longer1", "mine.txt", kSceneLockFile})
        write_file_bytes(in_scene(name), "x");
    age(".corvinel.txt.Xy12Zq", 60);  // a save stopped an hour ago
    // Eleven minutes is already old enough to be removed.
    age(".dos.bmp.Ab34Cd", 11);
    age(".notes.txt.Ab34Cd", 60);  // no scene file's
    // Old, but its ending has seven characters instead of six, so it stays.
    age(".corvinel.txt.longer1", 60);
    // ".corvinel.txt.Qw56Er" is new: a save may be going on.
    SceneRequest request;
    request.folder = "scene";
    request.first = "good.png";
    import(request);
    // What remains is the new save, the two names that do not fit, the user's own file and the two
    // files just imported. The first figure needs no force, as none of the leftovers bears its
    // final names.
    EXPECT_EQ(entries_of("scene"),
              (std::vector<std::string>{".corvinel.txt.Qw56Er", ".corvinel.txt.longer1",
                                        ".notes.txt.Ab34Cd", "corvinels.txt", "mine.txt",
                                        "tresbellenueblonde.bmp"}));
}

TEST_F(ScenePlanTest, ProgressTellsEachStepBeforeItAndTheEndAfterTheWriting) {
    test_pictures::write_picture("good.png", test_pictures::noise(Size{300, 300}, true), 4, ".png");
    using Step = ImportProgress::Step;
    struct Told {
        Step step;
        // The picture being read or masked; for the writing and the end, the scene folder.
        std::string file;
        int done;
        int total;
        // Whether the scene's files were there when it was told.
        bool written;
        bool operator==(const Told&) const = default;
    };
    struct Case {
        const char* name;
        MaskSource::Kind masks;
        bool back;
        std::vector<Told> told;
    };
    // Reading each requested picture, making each mask and the writing as a whole count as one
    // step each. With the back that is 2 readings, 1 mask and 1 writing, so 4; without mask or
    // back it is 2.
    const Case cases[] = {
        {"a figure, its mask, the back",
         MaskSource::Kind::kUnset,
         true,
         {{Step::kReading, "good.png", 0, 4, false},
          {Step::kMasking, "good.png", 1, 4, false},
          {Step::kReading, "good.png", 2, 4, false},
          {Step::kWriting, "scene", 3, 4, false},
          {Step::kDone, "scene", 4, 4, true}}},
        {"masks left as they are",
         MaskSource::Kind::kNone,
         false,
         {{Step::kReading, "good.png", 0, 2, false},
          {Step::kWriting, "scene", 1, 2, false},
          {Step::kDone, "scene", 2, 2, true}}},
    };
    for (const Case& c : cases) {
        // The files of the case before would make the import refuse, and would make written true
        // from the start.
        fs::remove_all("scene");
        SceneRequest request;
        request.folder = "scene";
        request.first = "good.png";
        if (c.back) request.back = "good.png";
        request.mask.kind = c.masks;
        // The end is told as well but is not a step, so the list is one longer than the count:
        // five reports for four steps.
        EXPECT_EQ(steps_of(request), int(c.told.size()) - 1) << c.name;
        std::vector<Told> told;
        std::ostringstream out;
        // The disk is looked at inside the callback, at the moment of the report. Checked
        // afterwards, the file would be there for every entry.
        import_scene(request, out, [&](const ImportProgress& p) {
            told.push_back({p.step, p.file, p.done, p.total,
                            fs::exists(in_scene(scene::kFirstFigurePicture))});
        });
        EXPECT_EQ(told, c.told) << c.name;
        // The printout is the command line's, whoever watches.
        request.force = true;
        // The watched run has written the files already, so this second run without a callback has
        // to be forced; both must print the same text.
        EXPECT_EQ(out.str(), import(request)) << c.name;
    }

    // A failed run tells the steps up to the failure, never the end.
    write_file_bytes("notes.png", "hi\n");
    SceneRequest request;
    request.folder = "other";
    request.first = "good.png";
    request.background = "notes.png";
    std::vector<Step> steps;
    std::ostringstream out;
    EXPECT_THROW(
        import_scene(request, out, [&](const ImportProgress& p) { steps.push_back(p.step); }),
        ImportError);
    // The last kReading is for notes.png: it is told before the reading, so the step that fails
    // still appears. The writing is not reached.
    EXPECT_EQ(steps, (std::vector<Step>{Step::kReading, Step::kMasking, Step::kReading}));
}

}  // namespace
}  // namespace vb::scene_import
