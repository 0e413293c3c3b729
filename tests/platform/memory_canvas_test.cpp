#include "platform/memory_canvas.h"

#include <gtest/gtest.h>

#include "bitmap_bytes.h"
#include "platform/app_error.h"
#include "platform/bitmap/bitmap_codec.h"
#include "platform/memory_screen.h"
#include "support/coded_picture.h"
#include "support/logging_canvas.h"
#include "support/test_window.h"

namespace vb {
namespace {

using test_support::coded_color;
using test_support::coded_picture;
using test_support::kFace;

TEST(MemoryCanvas, PenStartsBlackAndFillWhiteAndTheyPersist) {
    MemoryCanvas canvas(10, 10, kFace);
    EXPECT_EQ(canvas.pen_color(), clBlack);
    EXPECT_EQ(canvas.fill_color(), clWhite);
    canvas.set_pen_color(clGreen);
    canvas.set_fill_color(clGreen);
    canvas.move_to(3, 4);
    canvas.line_to(4, 5);
    EXPECT_EQ(canvas.pen_color(), clGreen);
    EXPECT_EQ(canvas.fill_color(), clGreen);
}

TEST(MemoryCanvas, ADiagonalStepPaintsExactlyOnePixel) {
    MemoryCanvas canvas(10, 10, kFace);
    canvas.set_pen_color(clRed);
    canvas.move_to(3, 4);
    canvas.line_to(4, 5);
    for (std::int32_t y = 0; y < 10; ++y)
        for (std::int32_t x = 0; x < 10; ++x)
            EXPECT_EQ(canvas.surface().pixel(x, y), (x == 3 && y == 4) ? clRed : kFace);
}

TEST(MemoryCanvas, LongerLinesLeaveOutTheirEndPoint) {
    MemoryCanvas canvas(10, 10, kFace);
    canvas.move_to(1, 2);
    canvas.line_to(5, 2);
    for (std::int32_t x = 0; x < 10; ++x)
        EXPECT_EQ(canvas.surface().pixel(x, 2), (x >= 1 && x <= 4) ? clBlack : kFace) << x;
}

TEST(MemoryCanvas, DrawingNeverCoversControlsOrLeavesTheClientArea) {
    MemoryCanvas canvas(8, 8, kFace);
    canvas.add_control(Rect{2, 2, 4, 4});
    canvas.set_pen_color(clBlue);
    PixelBatch batch;
    for (std::int32_t y = -2; y < 10; ++y)
        for (std::int32_t x = -2; x < 10; ++x) batch.add(x, y, clBlue);
    canvas.draw_batch(batch);
    for (std::int32_t y = 0; y < 8; ++y)
        for (std::int32_t x = 0; x < 8; ++x)
            EXPECT_EQ(canvas.surface().pixel(x, y),
                      (Rect{2, 2, 4, 4}.contains(x, y) ? kFace : clBlue));
}

TEST(MemoryCanvas, LaterCopiesInABatchWin) {
    MemoryCanvas canvas(4, 4, kFace);
    PixelBatch batch;
    batch.add(1, 1, clRed);
    batch.add(2, 2, clGreen);
    batch.add(1, 1, clBlue);
    canvas.draw_batch(batch);
    EXPECT_EQ(canvas.surface().pixel(1, 1), clBlue);
    EXPECT_EQ(canvas.surface().pixel(2, 2), clGreen);
    EXPECT_EQ(canvas.surface().pixel(1, 2), kFace);
}

TEST(MemoryCanvas, RunsOfCopiesOverlapAndAreClipped) {
    // Copies down columns, joined into runs as they are added, that overlap and run off the top
    // and the bottom of the canvas.
    Color colors[12];
    for (std::int32_t k = 0; k < 12; ++k) colors[k] = rgb(k, 40, 7);
    struct Run {
        std::int32_t x, y, count;
    };
    const Run runs[] = {{2, -3, 12}, {3, 2, 5}, {2, 1, 3}, {5, -1, 10}, {6, 5, 12}, {4, 3, 0}};
    PixelBatch batch;
    for (const Run& r : runs)
        for (std::int32_t k = 0; k < r.count; ++k) batch.add(r.x, r.y + k, colors[k]);
    EXPECT_EQ(batch.runs().size(), 5u);
    EXPECT_EQ(batch.bounds(), (Rect{2, -3, 7, 17}));
    MemoryCanvas a(8, 9, kFace), one_by_one(8, 9, kFace);
    a.add_control(Rect{5, 0, 6, 2});
    one_by_one.add_control(Rect{5, 0, 6, 2});
    a.draw_batch(batch);
    for (const Run& r : runs)
        for (std::int32_t k = 0; k < r.count; ++k) {
            PixelBatch single;
            single.add(r.x, r.y + k, colors[k]);
            one_by_one.draw_batch(single);
        }
    EXPECT_TRUE(a.surface() == one_by_one.surface());
    // Window column 2 gets the first run from row -3 and the third over it in rows 1 to 3.
    EXPECT_EQ(a.surface().pixel(2, 0), rgb(3, 40, 7));
    EXPECT_EQ(a.surface().pixel(2, 1), rgb(0, 40, 7));
    EXPECT_EQ(a.surface().pixel(2, 3), rgb(2, 40, 7));
    EXPECT_EQ(a.surface().pixel(2, 4), rgb(7, 40, 7));
    // The control keeps its pixels; the run goes on below it.
    EXPECT_EQ(a.surface().pixel(5, 1), kFace);
    EXPECT_EQ(a.surface().pixel(5, 2), rgb(3, 40, 7));
}

// The painter sees the current pixels of the part of the area inside the canvas, and what it
// leaves reaches the surface in one transfer, minus the controls; a painter that fails leaves
// the surface as it was.
TEST(MemoryCanvas, PaintAreaPaintsThePartInsideTheCanvasInPlaceOrNothingWhenItThrows) {
    test_support::LoggingCanvas canvas(8, 6, kFace);
    canvas.add_control(Rect{4, 0, 5, 6});
    canvas.surface().set_pixel(3, 2, clRed);
    Rect seen;
    canvas.paint_area(
        Rect{-2, 1, 6, 9}, [&](const Rect& part, Color* pixels, std::ptrdiff_t stride) {
            seen = part;
            EXPECT_EQ(pixels[1 * stride + 3], clRed);  // (3, 2), as the surface holds it
            for (std::int32_t y = 0; y < part.height(); ++y)
                for (std::int32_t x = 0; x < part.width(); ++x)
                    pixels[y * stride + x] = coded_color(part.left + x, part.top + y);
        });
    EXPECT_EQ(seen, (Rect{0, 1, 6, 6}));
    EXPECT_EQ(canvas.transfers, 1);
    for (std::int32_t y = 0; y < 6; ++y)
        for (std::int32_t x = 0; x < 8; ++x) {
            const bool painted = y >= 1 && x < 6 && x != 4;
            EXPECT_EQ(canvas.surface().pixel(x, y), painted ? coded_color(x, y) : kFace)
                << x << "," << y;
        }

    const Picture before = canvas.surface();
    EXPECT_THROW(canvas.paint_area(Rect{0, 0, 8, 6},
                                   [](const Rect&, Color* pixels, std::ptrdiff_t) {
                                       pixels[0] = clBlue;
                                       throw AppError("stop");
                                   }),
                 AppError);
    EXPECT_TRUE(canvas.surface() == before);
    EXPECT_EQ(canvas.transfers, 1);
    // An area wholly off the canvas paints nothing and asks the painter nothing.
    canvas.paint_area(Rect{8, 0, 10, 6}, [](const Rect&, Color*, std::ptrdiff_t) {
        ADD_FAILURE() << "painter called";
    });
    EXPECT_EQ(canvas.transfers, 1);
}

TEST(MemoryCanvas, CopyRectCopiesOneToOneAndSkipsSourcePixelsOffThePicture) {
    MemoryCanvas canvas(10, 10, kFace);
    const Picture p = coded_picture(4, 3);
    canvas.copy_rect(Rect{5, 5, 6, 6}, p, Rect{2, 1, 3, 2});
    EXPECT_EQ(canvas.surface().pixel(5, 5), coded_color(2, 1));
    // Rows 2..4 of a 3-row picture: only row 2 exists.
    canvas.copy_rect(Rect{0, 0, 4, 3}, p, Rect{0, 2, 4, 5});
    for (std::int32_t x = 0; x < 4; ++x) {
        EXPECT_EQ(canvas.surface().pixel(x, 0), coded_color(x, 2));
        EXPECT_EQ(canvas.surface().pixel(x, 1), kFace);
        EXPECT_EQ(canvas.surface().pixel(x, 2), kFace);
    }
}

TEST(MemoryCanvas, StretchDrawIsNearestNeighbourAndClipped) {
    MemoryCanvas canvas(6, 6, kFace);
    const Picture p = coded_picture(2, 2);
    canvas.stretch_draw(Rect{-2, -2, 6, 6}, p);  // 4x scale, upper-left quarter off the canvas
    for (std::int32_t y = 0; y < 6; ++y)
        for (std::int32_t x = 0; x < 6; ++x)
            EXPECT_EQ(canvas.surface().pixel(x, y), coded_color((x + 2) / 4, (y + 2) / 4))
                << x << "," << y;
}

TEST(MemoryCanvas, EnlargedCopyRunningOffThePictureKeepsTheSurfaceThere) {
    MemoryCanvas canvas(8, 8, kFace);
    canvas.surface().set_pixel(7, 3, clRed);
    const Picture p = coded_picture(4, 3);
    // Source columns 2..5 and rows 1..4 at twice the size: columns 4, 5 and row 3, 4 are off.
    canvas.copy_rect(Rect{0, 0, 8, 8}, p, Rect{2, 1, 6, 5});
    for (std::int32_t y = 0; y < 8; ++y)
        for (std::int32_t x = 0; x < 8; ++x) {
            const std::int32_t px = 2 + x / 2, py = 1 + y / 2;
            const Color before = (x == 7 && y == 3) ? clRed : kFace;
            EXPECT_EQ(canvas.surface().pixel(x, y), p.contains(px, py) ? p.pixel(px, py) : before)
                << x << "," << y;
        }
}

// The film copies pixel by pixel up to column 735 and row 532 of pictures that may be smaller:
// where the picture has no pixel, the window keeps its own.
TEST(BitmapDrawing, PositionsOutsideADecodedPictureLeaveTheWindowAlone) {
    bitmap_test::BitmapLayout layout;
    layout.width = 3;
    layout.height = 2;
    layout.pixels = {1, 1, 1, 2, 2, 2, 3, 3, 3, 0, 0, 0, 4, 4, 4, 5, 5, 5, 6, 6, 6, 0, 0, 0};
    const Picture picture = decode_bitmap(bitmap_test::bitmap_bytes(layout));
    MemoryCanvas canvas(6, 4, kFace);
    for (std::int32_t x = 0; x < 6; ++x)
        for (std::int32_t y = 0; y < 4; ++y)
            canvas.copy_rect(Rect{x, y, x + 1, y + 1}, picture, Rect{x, y, x + 1, y + 1});
    for (std::int32_t y = 0; y < 4; ++y)
        for (std::int32_t x = 0; x < 6; ++x) {
            const Color expected = picture.contains(x, y) ? picture.pixel(x, y) : kFace;
            EXPECT_EQ(canvas.surface().pixel(x, y), expected) << "(" << x << ", " << y << ")";
        }
    EXPECT_EQ(canvas.surface().pixel(0, 0), rgb(4, 4, 4));  // the top row is stored last
}

TEST(MemoryScreen, ReadsTheFramedWindowAndTheDesktopAroundIt) {
    MemoryCanvas client(4, 3, kFace);
    client.surface().set_pixel(0, 0, clRed);
    const Color frame = rgb(1, 2, 3), desktop = rgb(9, 9, 9);
    MemoryScreen screen(client, Rect{10, 20, 16, 26}, Point{11, 22}, frame, desktop);
    const Picture shot = screen.read_screen(Rect{9, 20, 17, 21});
    EXPECT_EQ(shot.pixel(0, 0), desktop);
    EXPECT_EQ(shot.pixel(1, 0), frame);
    const Picture inside = screen.read_screen(Rect{11, 22, 12, 23});
    EXPECT_EQ(inside.pixel(0, 0), clRed);
    screen.set_unreadable(true);
    EXPECT_ANY_THROW(screen.read_screen(Rect{0, 0, 1, 1}));
}

}  // namespace
}  // namespace vb
