/*
 * Checks how the five bitmaps of a film are opened for a video: open_captured_frames compares
 * their headers and throws an AppError that names the unfit files, or returns a source whose
 * render() reads a frame by its index. The tests write real files into a scratch folder that is
 * also the current one, damage some of them, then look at the message, the pixels or the names
 * left in the folder. The last two hand the source to write_video and make it fail or stop
 * part-way.
 */
#include "video/captured_frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/app_error.h"
#include "platform/bitmap/bitmap_codec.h"
#include "support/coded_picture.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"
#include "video/video_writer.h"

namespace vb::video {
namespace {

namespace fs = std::filesystem;

// The index in this list is the frame's place in the film, which is not the alphabetical order:
// sorted, film3.bmp comes before imagesfilm2.bmp.
const std::vector<std::string> kNames = {"film0.bmp", "film1.bmp", "imagesfilm2.bmp", "film3.bmp",
                                         "imagesfilm4.bmp"};

std::string bitmap_bytes(const Picture& picture) {
    const std::vector<std::uint8_t> bytes = encode_bitmap(picture);
    return std::string(bytes.begin(), bytes.end());
}

// A 32-bit uncompressed bitmap of one grey: the same size in another pixel format.
std::string bitmap_32_bytes(std::int32_t width, std::int32_t height) {
    // The 54 bytes kept are the two headers of a 24-bit bitmap, 14 and 40 bytes; the pixels after
    // them are replaced, so the fields that depend on these are patched below, low byte first.
    std::string bytes = bitmap_bytes(Picture(width, height));
    bytes.resize(54);
    const auto put = [&](std::size_t at, std::uint32_t value, int size) {
        for (int k = 0; k < size; ++k) bytes[at + k] = static_cast<char>(value >> (8 * k) & 0xff);
    };
    // Rows of 4-byte pixels need no padding. For 6 x 4 this is 96 bytes, so the file size at
    // offset 2 becomes 150; offset 28 holds the bits per pixel and 34 the size of the pixel data.
    const std::uint32_t pixels = std::uint32_t(width) * height * 4;
    put(2, 54 + pixels, 4);
    put(28, 32, 2);
    put(34, pixels, 4);
    return bytes + std::string(pixels, '\x5a');
}

// The same bitmap with its rows stored from the top: a negative height, the same pixels.
std::string top_down_bytes(const Picture& picture) {
    Picture flipped(picture.width(), picture.height());
    // encode_bitmap stores the bottom row first, so flipping the picture puts its original top row
    // first in the file.
    for (std::int32_t y = 0; y < picture.height(); ++y)
        for (std::int32_t x = 0; x < picture.width(); ++x)
            flipped.set_pixel(x, picture.height() - 1 - y, picture.pixel(x, y));
    std::string bytes = bitmap_bytes(flipped);
    // A height of 4 becomes 0xFFFFFFFC, stored at offset 22 as FC FF FF FF; the negative sign
    // tells a reader that the top row comes first.
    const std::uint32_t height = static_cast<std::uint32_t>(-picture.height());
    for (int k = 0; k < 4; ++k) bytes[22 + k] = static_cast<char>(height >> (8 * k) & 0xff);
    return bytes;
}

std::vector<std::string> sorted_names() {
    std::vector<std::string> names = kNames;
    std::sort(names.begin(), names.end());
    return names;
}

class CapturedFrames : public ::testing::Test {
  protected:
    // Frame i is a coded picture of its own, 6 x 4.
    void write_frames() {
        for (std::size_t i = 0; i < kNames.size(); ++i)
            test_support::write_file_bytes(kNames[i], bitmap_bytes(frame(i)));
    }
    // The index serves as the tag of the coded picture, so frames read in the wrong order would
    // not compare equal.
    static Picture frame(std::size_t i) {
        return test_support::coded_picture(6, 4, static_cast<unsigned>(i));
    }
    // Gives the message of the AppError. The text returned when nothing is thrown matches no
    // expected message, so a folder accepted by mistake fails the comparison.
    static std::string refusal(const std::vector<std::string>& names) {
        try {
            open_captured_frames(".", names, true);
        } catch (const AppError& error) {
            return error.what();
        }
        return "nothing refused";
    }

    test_support::ScratchFolder scratch_{"vb-captured"};
};

TEST_F(CapturedFrames, FramesUnlikeTheOthersAreNamedFromTheirHeaders) {
    // The fifth case shows that the film's format is not taken from the first file alone:
    // film0.bmp is no bitmap there, and the frames are still measured against 6 x 4, 24-bit.
    const struct {
        const char* what;
        std::map<std::size_t, std::string> files;  // frame: its bytes; "" removes it
        std::string message;
    } cases[] = {
        {"missing frames",
         {{0, ""}, {3, ""}},
         ". lacks 2 of the 5 frames of a film:\n  film0.bmp film3.bmp\n"
         "Run the film (\"vision (2 tours)\") in that folder first."},
        {"no frame at all",
         {{0, ""}, {1, ""}, {2, ""}, {3, ""}, {4, ""}},
         ". holds none of the 5 frames of a film (film0.bmp ... imagesfilm4.bmp).\n"
         "Run the film (\"vision (2 tours)\") in that folder first."},
        {"another size",
         {{2, bitmap_bytes(Picture(7, 4))}},
         "in ., 1 of the 5 frames differ from the film's 6 x 4, 24-bit; a video needs every "
         "frame alike:\n  imagesfilm2.bmp: 7 x 4, 24-bit\n"
         "Run the film (\"vision (2 tours)\") in that folder again."},
        {"another pixel format",
         {{1, bitmap_32_bytes(6, 4)}},
         "in ., 1 of the 5 frames differ from the film's 6 x 4, 24-bit; a video needs every "
         "frame alike:\n  film1.bmp: 6 x 4, 32-bit\n"
         "Run the film (\"vision (2 tours)\") in that folder again."},
        {"no bitmap, and a short file",
         {{0, "BM not really"}, {4, "GIF89a, not a bitmap at all, though long enough to be one"}},
         "in ., 2 of the 5 frames differ from the film's 6 x 4, 24-bit; a video needs every "
         "frame alike:\n  film0.bmp: not a bitmap\n  imagesfilm4.bmp: not a bitmap\n"
         "Run the film (\"vision (2 tours)\") in that folder again."},
        {"no frame a bitmap",
         {{0, "x"}, {1, "x"}, {2, "x"}, {3, "x"}, {4, "x"}},
         "in ., 5 of the 5 frames differ from the film's not a bitmap; a video needs every "
         "frame alike:\n  film0.bmp: not a bitmap\n  film1.bmp: not a bitmap\n"
         "  imagesfilm2.bmp: not a bitmap\n  film3.bmp: not a bitmap\n"
         "  imagesfilm4.bmp: not a bitmap\n"
         "Run the film (\"vision (2 tours)\") in that folder again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one folder: the five files are written anew, as the case before may have
        // removed or replaced some.
        write_frames();
        for (const auto& [index, bytes] : c.files) {
            if (bytes.empty())
                fs::remove(kNames[index]);
            else
                test_support::write_file_bytes(kNames[index], bytes);
        }
        EXPECT_EQ(refusal(kNames), c.message);
    }
}

TEST_F(CapturedFrames, AFolderInPlaceOfAFrameIsMissing) {
    write_frames();
    fs::remove(kNames[2]);
    fs::create_directory(kNames[2]);
    // The first 37 characters are the first line with its line break; the name listed after it is
    // not compared.
    EXPECT_EQ(refusal(kNames).substr(0, 37), ". lacks 1 of the 5 frames of a film:\n");
}

TEST_F(CapturedFrames, FramesReadInOrderAndTopDownRowsAreAlike) {
    write_frames();
    test_support::write_file_bytes(kNames[3], top_down_bytes(frame(3)));
    const auto source = open_captured_frames(scratch_.path().string(), kNames, true);
    ASSERT_EQ(source->frame_count(), 5);
    Picture picture;
    for (std::int32_t i = 0; i < 5; ++i) {
        source->render(i, picture);
        EXPECT_EQ(picture, frame(static_cast<std::size_t>(i))) << "frame " << i;
    }
}

TEST_F(CapturedFrames, OddSidesArePaddedBlackOnlyWhereTheVideoNeedsEvenOnes) {
    const Picture odd = test_support::coded_picture(5, 3);
    for (const std::string& name : kNames) test_support::write_file_bytes(name, bitmap_bytes(odd));
    Picture picture;
    const auto as_gif = open_captured_frames(".", kNames, false);
    as_gif->render(0, picture);
    EXPECT_EQ(picture, odd);

    // 5 x 3 grows to 6 x 4, with column 5 and row 3 as padding: pixel (4, 2) is the picture's
    // last, (5, 2) and (4, 3) are black.
    const auto as_mp4 = open_captured_frames(".", kNames, true);
    ASSERT_EQ(as_mp4->width(), 6);
    ASSERT_EQ(as_mp4->height(), 4);
    as_mp4->render(1, picture);
    for (std::int32_t y = 0; y < 4; ++y)
        for (std::int32_t x = 0; x < 6; ++x)
            EXPECT_EQ(picture.pixel(x, y), x < 5 && y < 3 ? odd.pixel(x, y) : clBlack)
                << x << "," << y;
}

TEST_F(CapturedFrames, AFrameChangedSinceTheCheckFailsTheVideoAndLeavesNothing) {
    write_frames();
    const auto source = open_captured_frames(".", kNames, true);
    // The headers were compared when the source was opened, so this change can be noticed only
    // while the frame is read for the video.
    test_support::write_file_bytes(kNames[4], bitmap_bytes(Picture(8, 4)));
    try {
        write_video("film.mp4", *source, VideoSettings{12, std::nullopt});
        FAIL() << "written";
    } catch (const AppError& error) {
        EXPECT_EQ(std::string(error.what()), "./imagesfilm4.bmp: is 8 x 4 now, not 6 x 4");
    }
    EXPECT_EQ(scratch_.entries(), sorted_names());
}

TEST_F(CapturedFrames, AStoppedVideoLeavesNothing) {
    write_frames();
    for (const char* output : {"film.mp4", "film.webm", "film.gif"}) {
        SCOPED_TRACE(output);
        const auto source = open_captured_frames(".", kNames, true);
        // The progress callback sets the flag and write_video reads it through the pointer. It is
        // made anew for each output, or it would still be set from the one before.
        std::atomic<bool> stop = false;
        const auto stop_at_third = [&](const Progress& progress) {
            if (progress.frames_done == 3) stop = true;
        };
        EXPECT_EQ(
            write_video(output, *source, VideoSettings{12, std::nullopt}, stop_at_third, &stop),
            WriteOutcome::kStopped);
        EXPECT_EQ(scratch_.entries(), sorted_names());
    }
}

}  // namespace
}  // namespace vb::video
