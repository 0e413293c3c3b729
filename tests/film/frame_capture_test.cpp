/*
 * Checks how a film frame gets its file name and how the window's picture ends up in that file. A
 * capture takes two steps: BeginFrameCapture fixes the size from the window's bounds, then
 * CaptureFrame reads the screen and saves a bitmap under a name chosen by the frame number. The
 * capture tests work in a ScratchFolder and load the bitmap back by its relative name or look at
 * the folder's entries.
 */
#include "film/frame_capture.h"

#include <gtest/gtest.h>

#include "film_fixture.h"
#include "platform/app_error.h"

namespace vb {
namespace {

using film_test::coded_picture;
using film_test::kFace;
using film_test::ScratchFolder;

TEST(FrameFileName, IsTheCaptureModesPrefixTheDecimalFrameNumberAndBmp) {
    struct Case {
        FrameIndex frame;
        const char* name;
    };
    // The cases sit on both sides of the changes of prefix, 25 to 26, 49 to 50 and 75 to 76, where
    // an off-by-one shows.
    const Case cases[] = {
        {0, "film0.bmp"},         {25, "film25.bmp"},         {26, "imagesfilm26.bmp"},
        {49, "imagesfilm49.bmp"}, {50, "film50.bmp"},         {75, "film75.bmp"},
        {76, "imagesfilm76.bmp"}, {100, "imagesfilm100.bmp"},
    };
    for (const Case& c : cases) EXPECT_EQ(frame_file_name(c.frame), c.name) << c.frame;
    EXPECT_EQ(FrameFilePrefix(CaptureMode::kAfterBothLayers), "film");
    EXPECT_EQ(FrameFilePrefix(CaptureMode::kAfterFirstLayer), "imagesfilm");
}

// The saved picture is the window's outer rectangle as the screen shows it: frame and client
// area, nothing of the desktop around it.
TEST(CaptureFrame, SavesTheWindowsOuterRectangleAsTheScreenShowsIt) {
    ScratchFolder folder;
    MemoryCanvas client(6, 4, kFace);
    client.surface() = coded_picture(6, 4, film_test::kBack);
    const Color frame = rgb(10, 36, 106);
    // The outer rectangle is 110 - 100 = 10 wide and 58 - 50 = 8 high. The client area starts at
    // (102, 53), 2 pixels right of and 3 below the window's corner.
    MemoryScreen screen(client, Rect{100, 50, 110, 58}, Point{102, 53}, frame, clWhite);

    FrameCapture capture = BeginFrameCapture(screen);
    EXPECT_EQ(capture.Width, 10);
    EXPECT_EQ(capture.Height, 8);
    CaptureFrame(capture, 30);

    const Picture saved = load_bitmap_file("imagesfilm30.bmp");
    ASSERT_EQ(saved.width(), 10);
    ASSERT_EQ(saved.height(), 8);
    for (std::int32_t y = 0; y < 8; ++y)
        for (std::int32_t x = 0; x < 10; ++x) {
            // The 6 x 4 client covers columns 2 to 7 and rows 3 to 6: saved pixel (7, 6) must be
            // client pixel (5, 3).
            const bool in_client = x >= 2 && x < 8 && y >= 3 && y < 7;
            EXPECT_EQ(saved.pixel(x, y), in_client ? client.surface().pixel(x - 2, y - 3) : frame)
                << x << "," << y;
        }
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"imagesfilm30.bmp"});
}

// A screen whose window changes size between the frame's first step and its capture.
class GrowingScreen : public Screen {
  public:
    Rect window_bounds() override { return reads_ == 0 ? Rect{0, 0, 4, 2} : Rect{0, 0, 8, 4}; }
    Picture read_screen(const Rect& area) override {
        ++reads_;
        return coded_picture(area.width(), area.height(), film_test::kFirstFigure);
    }
    Point pointer_position() override { return Point{}; }

  private:
    int reads_ = 0;
};

TEST(CaptureFrame, KeepsTheSizeTheFrameBeganWith) {
    ScratchFolder folder;
    GrowingScreen screen;
    FrameCapture capture = BeginFrameCapture(screen);
    // The picture is dropped; the call is made to raise reads_, and has to come after
    // BeginFrameCapture, which must still see 4 x 2.
    screen.read_screen(Rect{0, 0, 1, 1});  // the window grows
    CaptureFrame(capture, 3);
    const Picture saved = load_bitmap_file("film3.bmp");
    ASSERT_EQ(saved.width(), 4);
    ASSERT_EQ(saved.height(), 2);
    // The 8 x 4 window stretched onto the 4 x 2 bitmap: every second pixel.
    for (std::int32_t y = 0; y < 2; ++y)
        for (std::int32_t x = 0; x < 4; ++x)
            EXPECT_EQ(saved.pixel(x, y),
                      film_test::coded_color(2 * x, 2 * y, film_test::kFirstFigure));
}

TEST(CaptureFrame, AScreenThatCannotBeReadWritesNoFile) {
    ScratchFolder folder;
    MemoryCanvas client(6, 4, kFace);
    MemoryScreen screen(client, Rect{0, 0, 6, 4}, Point{0, 0}, clBlack, clBlack);
    FrameCapture capture = BeginFrameCapture(screen);
    // Set after the capture has begun, so the error must come from CaptureFrame itself.
    screen.set_unreadable(true);
    try {
        CaptureFrame(capture, 0);
        ADD_FAILURE() << "no error";
    } catch (const AppError& error) {
        EXPECT_STREQ(error.what(), "Le canevas ne permet pas de dessiner");
    }
    EXPECT_TRUE(folder.entries().empty());
}

}  // namespace
}  // namespace vb
