/*
 * Runs write_video on small films and checks the result from outside: the files left in the
 * scratch folder, what ffprobe says of them, and the colours of frames decoded again. PatternFilm
 * supplies frames whose quarters have known colours and whose black square stands where the
 * frame's index puts it. Its on_frame hook lets a test stop the writer or throw at a chosen frame,
 * and frames_made tells how many were asked for. The tests of failure and stopping share one rule:
 * the writer leaves nothing new behind, and an older video keeps its content.
 */
#include "video/video_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/app_error.h"
#include "support/child_process.h"
#include "support/decoded_video.h"
#include "support/file_bytes.h"
#include "support/pattern_film.h"
#include "support/scratch_folder.h"

namespace vb::video {
namespace {

namespace fs = std::filesystem;
using test_support::PatternFilm;

constexpr int kWidth = 160;
constexpr int kHeight = 120;
// Twelve frames at 24 a second last half a second. The two passes of a GIF make 24 frames, which
// leaves room for a stop in the second.
constexpr int kFrames = 12;
constexpr int kStep = 8;
constexpr int kFps = 24;

struct KindCase {
    const char* output;
    const char* codec;
    const char* pixel_format;
    const char* rate;  // as ffprobe gives it; GIF's delays are whole hundredths of a second
    int tolerance;     // how far a decoded colour may be from the film's
};
// At 24 frames a second a frame lasts 4.17 hundredths of a second, which a GIF delay cannot
// express, so the GIF has no rate here and its timing is checked by its duration. A GIF also picks
// its colours from a palette, and its tolerance is wider.
const KindCase kKinds[] = {
    {"film.mp4", "h264", "yuv420p", "24/1", 16},
    {"film.webm", "vp9", "yuv420p", "24/1", 16},
    {"film.gif", "gif", "bgra", nullptr, 24},
};

// Checks that a decoded frame is frame `index` of the pattern: its quarters' colours, and the
// square where that frame has it.
void expect_pattern_frame(const test_support::DecodedFrame& frame, const PatternFilm& film,
                          int index, int tolerance, const std::string& what) {
    // The size comes first, as the reads below assume a whole frame: 160 x 120 pixels of 3 bytes,
    // 57600 in all. A failure here leaves this function only; the caller goes on.
    ASSERT_EQ(frame.rgb.size(), std::size_t(kWidth) * kHeight * 3) << what;
    for (const auto& [x, y] : {std::pair{kWidth / 4, kHeight / 4},
                               {3 * kWidth / 4, kHeight / 4},
                               {kWidth / 4, 3 * kHeight / 4},
                               {3 * kWidth / 4, 3 * kHeight / 4}})
        EXPECT_TRUE(
            test_support::near_color(frame.pixel(x, y), film.quarter_color(x, y), tolerance))
            << what << " at " << x << "," << y << ": " << std::hex << frame.pixel(x, y);
    const int side = film.square_side();
    // The row lies a quarter of a side below the middle of the picture, off the line where the
    // upper and lower quarters meet.
    const int y = kHeight / 2 + side / 4;
    // The first point is the middle of the square, the second half a side past its right edge:
    // with a side of 20 and a left of 16, x is 26 and 46. A square more than half a side out of
    // place misses the first point.
    const int inside = film.square_left(index) + side / 2;
    const int beside = film.square_left(index) + side + side / 2;
    EXPECT_TRUE(test_support::near_color(frame.pixel(inside, y), clBlack, tolerance))
        << what << ": no square at " << inside;
    EXPECT_TRUE(
        test_support::near_color(frame.pixel(beside, y), film.quarter_color(beside, y), tolerance))
        << what << ": the square reaches " << beside;
}

// GoogleTest builds a new fixture for every test, so a test starts with an unused film and a
// folder of its own. Within one test, though, film_ keeps its hook and its count from one video to
// the next.
class VideoWriter : public ::testing::Test {
  protected:
    test_support::ScratchFolder scratch_{"vb-video"};
    PatternFilm film_{kWidth, kHeight, kFrames, kStep};
    VideoSettings settings_{kFps, std::nullopt};
};

TEST_F(VideoWriter, EachKindDecodesBackAsTheFilm) {
    for (const KindCase& kind : kKinds) {
        SCOPED_TRACE(kind.output);
        ASSERT_EQ(write_video(kind.output, film_, settings_), WriteOutcome::kWritten);
        const auto probed = test_support::probe_video(kind.output);
        EXPECT_EQ(probed.at("codec_name"), kind.codec);
        EXPECT_EQ(probed.at("width"), std::to_string(kWidth));
        EXPECT_EQ(probed.at("height"), std::to_string(kHeight));
        EXPECT_EQ(probed.at("pix_fmt"), kind.pixel_format);
        EXPECT_EQ(probed.at("nb_read_frames"), std::to_string(kFrames));
        if (kind.rate != nullptr) {
            EXPECT_EQ(probed.at("r_frame_rate"), kind.rate);
        }
        for (const int index : {0, kFrames / 2, kFrames - 1})
            expect_pattern_frame(test_support::decode_frame(kind.output, index, kWidth, kHeight),
                                 film_, index, kind.tolerance,
                                 std::string(kind.output) + " frame " + std::to_string(index));
    }
    // A GIF is made from two passes through the film, the others from one.
    EXPECT_EQ(film_.frames_made, 4 * kFrames);
    // Nothing else is left beside the videos.
    EXPECT_EQ(scratch_.entries(), (std::vector<std::string>{"film.gif", "film.mp4", "film.webm"}));
}

TEST_F(VideoWriter, GifLastsAsLongAsTheFilm) {
    ASSERT_EQ(write_video("film.gif", film_, settings_), WriteOutcome::kWritten);
    const double seconds = std::stod(test_support::command_output(
        "ffprobe -v error -show_entries format=duration -of csv=p=0 film.gif"));
    // The film lasts 0.5 s. Delays of 4 hundredths throughout would give 0.48 s and pass, delays
    // of 5 would give 0.60 s and fail.
    EXPECT_NEAR(seconds, double(kFrames) / kFps, 0.05);
}

TEST_F(VideoWriter, Mp4HasItsIndexAtTheFrontAndBt709Colours) {
    ASSERT_EQ(write_video("film.mp4", film_, settings_), WriteOutcome::kWritten);
    const std::string bytes = test_support::read_file_bytes("film.mp4");
    // moov is the box with the index and mdat the one with the coded frames; with moov first, a
    // player can start before it has the whole file.
    const auto moov = bytes.find("moov");
    const auto mdat = bytes.find("mdat");
    ASSERT_NE(moov, std::string::npos);
    EXPECT_LT(moov, mdat);
    EXPECT_EQ(test_support::command_output("ffprobe -v error -select_streams v:0 -show_entries "
                                           "stream=color_space,color_primaries -of csv=p=0 "
                                           "film.mp4"),
              "bt709,bt709\n");
}

TEST_F(VideoWriter, PngFramesFillAFolderNamedInOrder) {
    for (const std::string output : {"frames/", "frames2"}) {
        SCOPED_TRACE(output);
        ASSERT_EQ(write_video(output, film_, settings_), WriteOutcome::kWritten);
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(output))
            names.push_back(entry.path().filename());
        // A directory is listed in no particular order. Names padded with zeros sort as their
        // numbers do, so names[index] is the file of frame index.
        std::sort(names.begin(), names.end());
        ASSERT_EQ(names.size(), std::size_t(kFrames));
        EXPECT_EQ(names.front(), "frame-0000.png");
        EXPECT_EQ(names.back(), "frame-0011.png");
        for (const int index : {0, kFrames - 1}) {
            const std::string file = (fs::path(output) / names[index]).string();
            const auto probed = test_support::probe_video(file);
            EXPECT_EQ(probed.at("codec_name"), "png");
            EXPECT_EQ(probed.at("pix_fmt"), "rgb24");
            // Lossless: every colour exactly.
            expect_pattern_frame(test_support::decode_frame(file, 0, kWidth, kHeight), film_, index,
                                 0, file);
        }
    }
    // An empty folder that is there already takes the frames too.
    fs::create_directory("empty");
    ASSERT_EQ(write_video("empty", film_, settings_), WriteOutcome::kWritten);
    EXPECT_EQ(std::distance(fs::directory_iterator("empty"), fs::directory_iterator()), kFrames);
    EXPECT_EQ(scratch_.entries(), (std::vector<std::string>{"empty", "frames", "frames2"}));
}

// A link stays a link, and what it leads to is written, existing or not.
TEST_F(VideoWriter, ALinkIsWrittenThrough) {
    // Three kinds of link are set up: old.mp4 leads to a file, new.gif to a name not yet there,
    // frames to an empty folder.
    fs::create_directory("videos");
    test_support::write_file_bytes("videos/old.mp4", "an older video");
    fs::create_symlink("videos/old.mp4", "old.mp4");
    fs::create_symlink("videos/new.gif", "new.gif");
    fs::create_directory("videos/frames");
    fs::create_directory_symlink("videos/frames", "frames");
    for (const char* output : {"old.mp4", "new.gif", "frames/"})
        ASSERT_EQ(write_video(output, film_, settings_), WriteOutcome::kWritten) << output;
    // A finished file renamed onto the link itself would take the link's place, and this check
    // would fail.
    for (const char* link : {"old.mp4", "new.gif", "frames"}) EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(test_support::probe_video("videos/old.mp4").at("codec_name"), "h264");
    EXPECT_EQ(test_support::probe_video("videos/new.gif").at("codec_name"), "gif");
    EXPECT_TRUE(fs::exists("videos/frames/frame-0011.png"));
    EXPECT_EQ(scratch_.entries(),
              (std::vector<std::string>{"frames", "new.gif", "old.mp4", "videos"}));
}

// A writer killed outright leaves its temporary file: the next writer of the same output removes
// it, but not one that a writer still running holds, nor another output's. A file replaced keeps
// its mode.
TEST_F(VideoWriter, TemporariesNoWriterHoldsAreRemovedAndTheModeStays) {
    test_support::write_file_bytes("film.mp4", "an older video");
    fs::permissions("film.mp4", fs::perms(0640));
    for (const char* name : {".film.mp4.stale1", ".film.mp4.held12", ".film.gif.other1"})
        test_support::write_file_bytes(name, "part of a video");
    const int held = ::open(".film.mp4.held12", O_RDONLY);
    ASSERT_GE(held, 0);
    // A flock lock belongs to the open file, not to the process, so the writer finds this one held
    // although it runs in the same process.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    ASSERT_EQ(write_video("film.mp4", film_, settings_), WriteOutcome::kWritten);
    ::close(held);
    EXPECT_EQ(scratch_.entries(),
              (std::vector<std::string>{".film.gif.other1", ".film.mp4.held12", "film.mp4"}));
    EXPECT_EQ(fs::status("film.mp4").permissions(), fs::perms(0640));
}

TEST(PngFrameNames, WidenWithTheCount) {
    // The width follows from the last index, count - 1, with four digits at least: 10000 frames
    // end at 9999 and fit, 10001 end at 10000 and take five.
    EXPECT_EQ(png_frame_name(7, 240), "frame-0007.png");
    EXPECT_EQ(png_frame_name(9999, 10000), "frame-9999.png");
    EXPECT_EQ(png_frame_name(7, 10001), "frame-00007.png");
}

TEST_F(VideoWriter, OddSidesAreForGifAndPngOnly) {
    // In yuv420p a colour sample covers a block of 2 x 2 pixels, so sides of 161 and 121 do not
    // divide evenly for MP4 and WebM.
    PatternFilm odd(161, 121, 3);
    for (const char* output : {"odd.mp4", "odd.webm"}) {
        try {
            write_video(output, odd, settings_);
            ADD_FAILURE() << output << " was written";
        } catch (const AppError& error) {
            EXPECT_EQ(std::string(error.what()), std::string(output) + ": " +
                                                     video_kind_name(video_kind_for(output)) +
                                                     " needs even sides, not 161 x 121");
        }
    }
    EXPECT_EQ(scratch_.entries(), std::vector<std::string>{});
    ASSERT_EQ(write_video("odd.gif", odd, settings_), WriteOutcome::kWritten);
    ASSERT_EQ(write_video("odd/", odd, settings_), WriteOutcome::kWritten);
    EXPECT_EQ(test_support::probe_video("odd.gif").at("width"), "161");
    EXPECT_EQ(test_support::probe_video("odd/frame-0002.png").at("height"), "121");
}

TEST_F(VideoWriter, ProgressCountsEveryPassAndEndsAtTheTotal) {
    std::vector<Progress> heard;
    ASSERT_EQ(write_video("film.gif", film_, settings_,
                          [&](const Progress& progress) { heard.push_back(progress); }),
              WriteOutcome::kWritten);
    // Two passes of 12 frames give 24 calls; frames_done runs on from 12 to 13 between the passes
    // instead of starting again.
    ASSERT_EQ(heard.size(), std::size_t(2 * kFrames));
    for (std::size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].frames_done, int(i) + 1);
        EXPECT_EQ(heard[i].frame_total, 2 * kFrames);
        EXPECT_GE(heard[i].seconds_left, 0);
    }
    EXPECT_EQ(heard.back().seconds_left, 0);
}

// Stopped part-way, in either pass of a GIF: nothing is left, and an older video stays whole.
TEST_F(VideoWriter, StoppedPartWayLeavesNothing) {
    const std::string old_video = "an older video";
    for (const KindCase& kind : kKinds) {
        // 5 falls in the first pass, 17 in the second, which only a GIF has; the other kinds are
        // finished after 12 frames, hence the skip.
        for (const int stop_at : {5, kFrames + 5}) {
            if (stop_at >= kFrames && std::string(kind.codec) != "gif") continue;
            SCOPED_TRACE(std::string(kind.output) + " stopped at " + std::to_string(stop_at));
            test_support::write_file_bytes(kind.output, old_video);
            std::atomic<bool> stop = false;
            int made = 0;
            // The hook refers to the stop and made of this round, so it must be replaced before
            // the film is rendered again, as the next round and the folder check below do.
            film_.on_frame = [&](int) {
                if (++made == stop_at) stop = true;
            };
            EXPECT_EQ(write_video(kind.output, film_, settings_, {}, &stop),
                      WriteOutcome::kStopped);
            // Once the flag is set, not one more frame may be asked for.
            EXPECT_EQ(made, stop_at);
            EXPECT_EQ(test_support::read_file_bytes(kind.output), old_video);
            EXPECT_EQ(scratch_.entries(), std::vector<std::string>{kind.output});
            fs::remove(kind.output);
        }
    }
    std::atomic<bool> stop = false;
    // Each frame assigns the flag, so frame 4 would clear it again: the writer has to see it
    // before it asks for that one.
    film_.on_frame = [&](int index) { stop = index == 3; };
    EXPECT_EQ(write_video("frames/", film_, settings_, {}, &stop), WriteOutcome::kStopped);
    EXPECT_EQ(scratch_.entries(), std::vector<std::string>{});
}

// A film that fails part-way leaves nothing, and its own message reaches the caller.
TEST_F(VideoWriter, AFailingFilmLeavesNothing) {
    film_.on_frame = [](int index) {
        if (index == 4) throw AppError("picture.bmp: cannot be read");
    };
    for (const char* output : {"film.mp4", "film.webm", "film.gif", "frames/"}) {
        try {
            write_video(output, film_, settings_);
            ADD_FAILURE() << output << " was written";
        } catch (const AppError& error) {
            EXPECT_STREQ(error.what(), "picture.bmp: cannot be read") << output;
        }
    }
    EXPECT_EQ(scratch_.entries(), std::vector<std::string>{});
}

TEST_F(VideoWriter, BadOutputsAreRefusedAndLeaveNothing) {
    fs::create_directory("folder.mp4");
    fs::create_directory("full");
    test_support::write_file_bytes("full/frame-0000.png", "x");
    test_support::write_file_bytes("a-file", "x");
    const struct {
        std::string output;
        std::string message;
    } cases[] = {
        {"film.avi",
         "film.avi: unknown kind of video \".avi\" (the name ends in .mp4, .webm or .gif, or in "
         "/ for a folder of PNG frames)"},
        {"folder.mp4", "folder.mp4: is a folder"},
        {"missing/film.mp4", "missing/film.mp4: the folder missing does not exist"},
        {"a-file/film.gif", "a-file/film.gif: a-file is not a folder"},
        {"full/", "full/: the folder is not empty (give a new or an empty one)"},
        {"a-file/", "a-file/: is a file, not a folder for the frames"},
    };
    const auto before = scratch_.entries();
    for (const auto& c : cases) {
        try {
            write_video(c.output, film_, settings_);
            ADD_FAILURE() << c.output << " was written";
        } catch (const AppError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
        EXPECT_EQ(scratch_.entries(), before) << c.output;
    }
    // The refusals come before the film is touched: no frame was rendered for any of these
    // outputs.
    EXPECT_EQ(film_.frames_made, 0);
}

// Root writes any folder: the refusal of a read-only one is seen by another user.
TEST_F(VideoWriter, AFolderThatCannotBeWrittenIsRefused) {
    fs::create_directory("read-only");
    fs::permissions("read-only", fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
    // Another user can reach the folder inside scratch_ only if scratch_ itself may be entered.
    ASSERT_EQ(::chmod(scratch_.path().c_str(), 0755), 0);
    for (const char* output : {"read-only/film.mp4", "read-only/frames/"}) {
        // The privileges are dropped in a child process, so this one keeps its own; the child's
        // error text comes back in outcome.message.
        const test_support::ChildOutcome outcome = test_support::run_in_child(
            test_support::drop_privileges, [&] { write_video(output, film_, settings_); });
        ASSERT_TRUE(outcome.ran);
        EXPECT_EQ(outcome.message, std::string(output) + ": cannot be written (Permission denied)");
    }
    EXPECT_TRUE(fs::is_empty("read-only"));
}

// A film of noise, which no encoder can make small.
class NoiseFilm : public PatternFilm {
  public:
    using PatternFilm::PatternFilm;
    void render(std::int32_t index, Picture& frame) override {
        // The base class comes first: this override neither sizes the frame nor counts it in
        // frames_made.
        PatternFilm::render(index, frame);
        // The xorshift steps below would stay at zero if started from zero. The seed depends on
        // the index alone, so both passes of a GIF see the same noise.
        std::uint32_t state = 2463534242u + std::uint32_t(index);
        for (Color& pixel : frame.pixels()) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            pixel = state & 0xFFFFFF;
        }
    }
};

// A disk that fills part-way: a file system too small for the video (mounting one needs root).
TEST_F(VideoWriter, AFullDiskLeavesNothing) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
    fs::create_directory("small");
    // A raw frame takes 57600 bytes and the 30 of them 1728000, against 131072 bytes on this file
    // system.
    ASSERT_EQ(::mount("tmpfs", "small", "tmpfs", 0, "size=128k"), 0) << "mount failed";
    // The destructor unmounts on every return from the test, before the fixture's scratch_ goes: a
    // folder that is still a mount point cannot be removed. The object is declared after the mount
    // has succeeded, so a failed mount is not undone.
    struct Unmount {
        ~Unmount() { ::umount("small"); }
    } unmount;
    NoiseFilm noise(160, 120, 30);
    for (const char* output :
         {"small/film.mp4", "small/film.webm", "small/film.gif", "small/frames/"}) {
        // The count starts again for each output, or the check below for more than one frame would
        // pass on the frames of the output before.
        noise.frames_made = 0;
        try {
            write_video(output, noise, settings_);
            ADD_FAILURE() << output << " was written";
        } catch (const AppError& error) {
            EXPECT_EQ(error.what(),
                      std::string(output) + ": cannot be written (No space left on device)");
        }
        EXPECT_GT(noise.frames_made, 1) << output << " failed before any frame was written";
        EXPECT_TRUE(fs::is_empty("small")) << output;
    }
}

}  // namespace
}  // namespace vb::video
