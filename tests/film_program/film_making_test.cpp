/*
 * Runs make_film from a request to its end and checks the outcome, the printed text and what is
 * left on disk. The caller passes an opener that turns the request into a film with notes; here it
 * gives a test pattern, or throws. Notes and the result go to out_, progress and errors to err_,
 * and the relative output names land in the scratch folder.
 */
#include "film_program/film_making.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/app_error.h"
#include "support/decoded_video.h"
#include "support/pattern_film.h"
#include "support/scratch_folder.h"

namespace vb::film_program {
namespace {

// The film: a test pattern of the request's size and frames, with the notes a scene may have.
OpenedFilm open_pattern(const FilmRequest& request, std::atomic<bool>* stop_at_frame_3 = nullptr) {
    auto film = std::make_unique<test_support::PatternFilm>(
        request.film.width, request.film.height, clean_film_frame_count(request.film), 2);
    // Raises the flag from inside the film at frame index 3, so the stop falls in mid-film without
    // a second thread or a timer. The flag must outlive the film, whose callback keeps the
    // pointer.
    if (stop_at_frame_3 != nullptr)
        film->on_frame = [stop_at_frame_3](int index) {
            if (index == 3) *stop_at_frame_3 = true;
        };
    return OpenedFilm{std::move(film),
                      {"ecranpartielplein.bmp is missing: the background is plain"}};
}

class FilmMaking : public ::testing::Test {
  protected:
    FilmRequest request(const std::string& output) {
        FilmRequest r;
        r.output = output;
        r.film.width = 96;
        r.film.height = 64;
        r.film.fps = 10;
        // 10 frames a second for 1.2 seconds make the 12 frames that the tests expect.
        r.film.seconds = 1.2;
        return r;
    }

    test_support::ScratchFolder scratch_{"vb-film-program"};
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(FilmMaking, PrintsTheNotesAndWhereTheVideoIs) {
    const FilmOutcome outcome = make_film(
        request("film-hd.mp4"), [](const FilmRequest& r) { return open_pattern(r); }, out_, err_,
        false, nullptr);
    ASSERT_EQ(outcome, FilmOutcome::kWritten) << err_.str();
    EXPECT_EQ(out_.str(),
              "ecranpartielplein.bmp is missing: the background is plain\n"
              "Video written to " +
                  (scratch_.path() / "film-hd.mp4").string() +
                  " (MP4 (H.264), 96 x 64, 12 frames at 10 a second)\n");
    EXPECT_EQ(err_.str(), "");  // quiet when standard error is no terminal
    // Asks the written file itself, so the count does not rest on the printed line.
    EXPECT_EQ(test_support::probe_video("film-hd.mp4").at("nb_read_frames"), "12");
}

TEST_F(FilmMaking, ProgressRewritesOneLineAndClearsIt) {
    ASSERT_EQ(make_film(
                  request("film.gif"), [](const FilmRequest& r) { return open_pattern(r); }, out_,
                  err_, true, nullptr),
              FilmOutcome::kWritten);
    const std::string err = err_.str();
    EXPECT_EQ(err.find('\n'), std::string::npos) << err;
    // The total is 24 for a film of 12 frames: the progress of a GIF counts to twice the frames.
    EXPECT_NE(err.find("\r1/24 frames, "), std::string::npos) << err;
    EXPECT_NE(err.find("\r24/24 frames, 0 s left"), std::string::npos) << err;
    // Blanked at the end, so that the printout starts on a clean line.
    std::string blank(std::string("24/24 frames, 0 s left").size() + 2, ' ');
    // The text has 22 characters, so the blank is a carriage return, 22 spaces and another
    // carriage return.
    blank.front() = blank.back() = '\r';
    EXPECT_TRUE(err.ends_with(blank)) << err;
}

TEST_F(FilmMaking, FailuresAndStopsAreOneLineAndLeaveNothing) {
    std::atomic<bool> stop = false;
    const FilmOpener unreadable = [](const FilmRequest&) -> OpenedFilm {
        throw AppError("corvinel.txt: cannot be read (No such file or directory)");
    };
    EXPECT_EQ(make_film(request("film-hd.mp4"), unreadable, out_, err_, false, &stop),
              FilmOutcome::kFailed);
    EXPECT_EQ(err_.str(),
              "varbodine1-film: corvinel.txt: cannot be read (No such file or directory)\n");
    // Emptied between the runs, so that the next comparison sees the text of one run.
    err_.str("");
    EXPECT_EQ(make_film(
                  request("missing/film.mp4"), [](const FilmRequest& r) { return open_pattern(r); },
                  out_, err_, false, &stop),
              FilmOutcome::kFailed);
    EXPECT_EQ(err_.str(), "varbodine1-film: missing/film.mp4: the folder missing does not exist\n");
    err_.str("");
    EXPECT_EQ(make_film(
                  request("film-hd.mp4"),
                  [&stop](const FilmRequest& r) { return open_pattern(r, &stop); }, out_, err_,
                  true, &stop),
              FilmOutcome::kStopped);
    // With progress on, the line is blanked first, so the message follows a carriage return.
    EXPECT_TRUE(err_.str().ends_with("\rvarbodine1-film: stopped: nothing was written\n"))
        << err_.str();
    // Covers all three runs, the last of which was already taking frames when it stopped.
    EXPECT_EQ(scratch_.entries(), std::vector<std::string>{});
}

TEST(FilmProgress, SaysFramesAndWholeSecondsLeft) {
    // Part seconds are rounded up: 2.1 left reads as 3.
    EXPECT_EQ(progress_text({12, 240, 2.1}), "12/240 frames, 3 s left");
    EXPECT_EQ(progress_text({240, 240, 0}), "240/240 frames, 0 s left");
}

}  // namespace
}  // namespace vb::film_program
