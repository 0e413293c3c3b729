#include "demo_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "masks/mask_files.h"
#include "platform/app_error.h"
#include "platform/bitmap_file.h"
#include "scene/scene_files.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"

namespace vb::demo {
namespace {

namespace fs = std::filesystem;

MaskGrid read_mask(const std::string& file) {
    MaskGrid grid;
    read_mask_file(file, grid);
    return grid;
}

// One scene written to disk, shared by the tests that read it back.
class DemoFiles : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder_ = new test_support::ScratchFolder("vb-demo");
        write_demo_scene(folder_->path().string());
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    static std::string file(const char* name) { return (folder_->path() / name).string(); }

    static test_support::ScratchFolder* folder_;
};
test_support::ScratchFolder* DemoFiles::folder_ = nullptr;

TEST_F(DemoFiles, PicturesLoadAtTheSizesTheProgramUses) {
    const struct {
        const char* name;
        std::int32_t width, height;
    } pictures[] = {{scene::kFirstFigurePicture, 736, 533},
                    {scene::kBackPicture, 736, 533},
                    {scene::kSecondFigurePicture, 736, 533},
                    {scene::kBackgroundPicture, 1024, 768}};
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.name);
        const Picture picture = load_bitmap_file(file(p.name));
        EXPECT_EQ(picture.width(), p.width);
        EXPECT_EQ(picture.height(), p.height);
    }
}

TEST_F(DemoFiles, MasksLoadAsZerosAndOnes) {
    for (const char* name : {scene::kPrimaryMaskFile, scene::kSecondaryMaskFile}) {
        SCOPED_TRACE(name);
        // 392,288 lines of one digit and CR LF: every cell is in the file.
        EXPECT_EQ(fs::file_size(file(name)), 1176864u);
        const MaskGrid grid = read_mask(file(name));
        for (const std::int32_t v : grid.cells()) ASSERT_TRUE(v == 0 || v == 1) << v;
    }
}

// Each mask marks exactly the pixels of its figure: a marked cell's pixel differs from the plain
// background, an unmarked cell's pixel is the background. The back view goes through the same
// mask as the front view, so it must have the same outline.
TEST_F(DemoFiles, MasksMarkExactlyTheFiguresPixels) {
    const MaskGrid primary = read_mask(file(scene::kPrimaryMaskFile));
    const MaskGrid secondary = read_mask(file(scene::kSecondaryMaskFile));
    const struct {
        const char* picture;
        const MaskGrid& mask;
    } pairs[] = {{scene::kFirstFigurePicture, secondary},
                 {scene::kBackPicture, secondary},
                 {scene::kSecondFigurePicture, primary}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.picture);
        const Picture picture = load_bitmap_file(file(pair.picture));
        std::size_t marked = 0;
        for (std::int32_t x = 0; x < picture.width(); ++x) {
            for (std::int32_t y = 0; y < picture.height(); ++y) {
                const bool figure = picture.pixel(x, y) != kFigureBackground;
                // Pixel column 0 and row 0 have no cell: the figure keeps clear of them.
                ASSERT_EQ(figure, pair.mask.cell(x, y) == 1) << "pixel " << x << ", " << y;
                marked += figure;
            }
        }
        // A figure, not a speck: a good part of the picture.
        EXPECT_GT(marked, 30000u);
    }
    // Column 736 and row 533 name no pixel of a 736 x 533 picture.
    for (const MaskGrid* grid : {&primary, &secondary}) {
        for (std::int32_t y = 1; y <= 533; ++y) ASSERT_EQ(grid->cell(736, y), 0);
        for (std::int32_t x = 1; x <= 736; ++x) ASSERT_EQ(grid->cell(x, 533), 0);
    }
}

// The second layer of the film shows the back picture through the primary mask: every cell
// marked there must fall on the back view's figure, or the film would paste background.
TEST_F(DemoFiles, SecondFigureLiesInsideTheFirstFiguresOutline) {
    const MaskGrid primary = read_mask(file(scene::kPrimaryMaskFile));
    const MaskGrid secondary = read_mask(file(scene::kSecondaryMaskFile));
    EXPECT_NE(primary, secondary);
    for (std::size_t i = 0; i < primary.cells().size(); ++i) {
        if (primary.cells()[i] == 1) {
            ASSERT_EQ(secondary.cells()[i], 1) << "cell index " << i;
        }
    }
}

TEST_F(DemoFiles, ViewsAreDifferentPictures) {
    const Picture front = load_bitmap_file(file(scene::kFirstFigurePicture));
    const Picture back = load_bitmap_file(file(scene::kBackPicture));
    const Picture second = load_bitmap_file(file(scene::kSecondFigurePicture));
    EXPECT_NE(front, back);
    EXPECT_NE(front, second);
    EXPECT_NE(back, second);
}

// The background zoom closes in on the centre: what it shows there must have detail to see.
TEST_F(DemoFiles, BackgroundHasDetailWhereTheZoomClosesIn) {
    const Picture background = load_bitmap_file(file(scene::kBackgroundPicture));
    std::vector<Color> colors;
    for (std::int32_t y = 384 - 75; y < 384 + 75; ++y)
        for (std::int32_t x = 512 - 100; x < 512 + 100; ++x)
            colors.push_back(background.pixel(x, y));
    std::sort(colors.begin(), colors.end());
    colors.erase(std::unique(colors.begin(), colors.end()), colors.end());
    EXPECT_GT(colors.size(), 500u);
}

TEST_F(DemoFiles, WritingAgainGivesTheSameBytes) {
    const test_support::ScratchFolder again("vb-demo");
    write_demo_scene(again.path().string());
    for (const char* name :
         {scene::kFirstFigurePicture, scene::kBackPicture, scene::kSecondFigurePicture,
          scene::kBackgroundPicture, scene::kPrimaryMaskFile, scene::kSecondaryMaskFile}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(test_support::read_file_bytes(again.path() / name) ==
                    test_support::read_file_bytes(file(name)));
    }
}

TEST(DemoScene, UnwritableFolderIsReported) {
    EXPECT_THROW(write_demo_scene("/nonexistent-folder/for/the/demo"), AppError);
}

}  // namespace
}  // namespace vb::demo
