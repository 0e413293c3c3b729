/*
 * Plays the background zoom on test canvases and compares the surface pixel by pixel with a
 * stretch worked out separately. A test first saves a bitmap under scene::kBackgroundPicture,
 * because play_background_zoom reads it from there, then checks the surface after each transfer or
 * at the end of the run. A complete run makes 100 transfers, one per rectangle of
 * zoom_frame_rects.
 */
#include "zoom/background_zoom.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/app_error.h"
#include "platform/bitmap_file.h"
#include "scene/scene_files.h"
#include "support/coded_picture.h"
#include "support/expected_stretch.h"
#include "support/file_bytes.h"
#include "support/logging_canvas.h"
#include "support/scratch_folder.h"
#include "support/test_window.h"
#include "zoom/zoom_rects.h"

namespace vb {
namespace {

using test_support::coded_picture;
using test_support::expected_stretch;
using test_support::kFace;
using test_support::LoggingCanvas;

// The command reads its picture from the current folder: each test runs in a fresh one.
class BackgroundZoom : public ::testing::Test {
  private:
    test_support::ScratchFolder folder_{"vb-zoom"};
};

TEST_F(BackgroundZoom, DrawsTheHundredFramesOneByOneAndStartsAfreshEachRun) {
    const Picture picture = coded_picture(1024, 768);
    save_bitmap_file(scene::kBackgroundPicture, picture);
    LoggingCanvas canvas(160, 120, kFace);
    std::vector<Picture> frames;
    canvas.on_transfer = [&](const Picture&, Point, const Picture& surface) {
        frames.push_back(surface);
    };

    play_background_zoom(canvas);
    play_background_zoom(canvas);  // a second click plays it all again from 1024 x 768

    ASSERT_EQ(frames.size(), 200u);
    const auto rects = zoom_frame_rects();
    // Each expected frame is drawn over the one before and carries on into the second run, where k
    // = 100 wraps to rects[0], the start rectangle.
    Picture shown(160, 120, kFace);
    for (std::size_t k = 0; k < frames.size(); ++k) {
        shown = expected_stretch(shown, {}, picture, rects[k % 100]);
        ASSERT_EQ(frames[k], shown) << "run " << k / 100 + 1 << " frame " << k % 100 + 1;
    }
}

TEST_F(BackgroundZoom, LeavesTheLastFrameOnTheWindowAroundTheControls) {
    const Picture picture = coded_picture(800, 600);
    save_bitmap_file(scene::kBackgroundPicture, picture);
    MemoryCanvas canvas(680, 461, kFace);
    test_support::add_window_controls(canvas);
    const Picture before = canvas.surface();

    play_background_zoom(canvas);

    // The last rectangle is 5078 x 3808 and covers the whole 680 x 461 window, so earlier frames
    // leave no trace and one stretch over the starting surface is enough. The window's corner (0,
    // 0) lies 2027 pixels into it, about two fifths of the way across the picture.
    const Picture last =
        expected_stretch(before, canvas.controls(), picture, Rect{-2027, -1520, 3051, 2288});
    EXPECT_EQ(canvas.surface(), last);
    EXPECT_EQ(canvas.surface().pixel(50, 440), kFace);  // under "Fond"
    EXPECT_NE(canvas.surface().pixel(0, 0), kFace);
}

TEST_F(BackgroundZoom, PicturesOfAnySizeFillTheStartRectangleFirst) {
    for (const auto& [width, height] : {std::pair{640, 480}, {2048, 1536}, {3, 2}}) {
        const Picture picture = coded_picture(width, height);
        save_bitmap_file(scene::kBackgroundPicture, picture);
        // Larger than the 1024 x 768 start rectangle, so 16 columns and 12 rows stay unpainted
        // after the first frame and show where it ends.
        LoggingCanvas canvas(1040, 780, kFace);
        Picture first;
        canvas.on_transfer = [&](const Picture&, Point, const Picture& surface) {
            if (canvas.transfers == 1) first = surface;
        };
        play_background_zoom(canvas);
        EXPECT_EQ(canvas.transfers, 100) << width << " x " << height;
        EXPECT_EQ(first,
                  expected_stretch(Picture(1040, 780, kFace), {}, picture, Rect{0, 0, 1024, 768}))
            << width << " x " << height;
        // Right and bottom are exclusive: column 1023 and row 767 are the last ones painted.
        EXPECT_NE(first.pixel(1023, 767), kFace);
        EXPECT_EQ(first.pixel(1024, 767), kFace);
        EXPECT_EQ(first.pixel(1023, 768), kFace);
    }
}

TEST_F(BackgroundZoom, AFileThatCannotBeLoadedDrawsNothingAndTheNextRunPlays) {
    struct Case {
        const char* name;
        bool present;
        std::string bytes;
        std::string message;
    };
    // The explicit length keeps the zero byte in the short file: 5 bytes, where a plain literal
    // would end after 3.
    const Case cases[] = {
        {"missing", false, "", "Impossible d'ouvrir le fichier ecranpartielplein.bmp"},
        {"not a bitmap", true, "GIF89a, anything but a bitmap", "Image bitmap incorrecte"},
        {"cut inside the file header", true, std::string("BM\x36\x00\x01", 5),
         "Erreur de lecture du flux"},
    };
    const Picture picture = coded_picture(64, 48);
    for (const Case& c : cases) {
        // Clears the good bitmap the previous case saved; removing a file that does not exist is
        // no error.
        std::filesystem::remove(scene::kBackgroundPicture);
        if (c.present) test_support::write_file_bytes(scene::kBackgroundPicture, c.bytes);
        LoggingCanvas canvas(200, 150, kFace);
        try {
            play_background_zoom(canvas);
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const AppError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.name;
        }
        EXPECT_EQ(canvas.transfers, 0) << c.name;
        EXPECT_EQ(canvas.surface(), Picture(200, 150, kFace)) << c.name;

        // The same canvas is used again, so the count of 100 below also shows that the failed run
        // added nothing.
        save_bitmap_file(scene::kBackgroundPicture, picture);
        play_background_zoom(canvas);
        EXPECT_EQ(canvas.transfers, 100) << c.name;
        EXPECT_EQ(canvas.surface(), expected_stretch(Picture(200, 150, kFace), {}, picture,
                                                     Rect{-2027, -1520, 3051, 2288}))
            << c.name;
    }
}

}  // namespace
}  // namespace vb
