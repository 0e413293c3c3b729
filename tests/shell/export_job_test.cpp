/*
 * Runs ExportJob on films of test-pattern frames and checks both the state it reports and what it
 * leaves in the folder. A job starts working when it is constructed; the tests then poll report()
 * until the state is no longer kRunning. Output names are relative and are looked for in the
 * ScratchFolder, so that folder has to exist before the job does.
 */
#include "shell/video_export/export_job.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/app_error.h"
#include "support/pattern_film.h"
#include "support/scratch_folder.h"

namespace vb {
namespace {

film_program::FilmRequest request_for(const std::string& output) {
    film_program::FilmRequest request;
    request.output = output;
    request.film.fps = 24;
    return request;
}

// A film of `frames` test-pattern frames; `on_frame` hears of each.
film_program::FilmOpener pattern_opener(int frames, std::function<void(int)> on_frame = {}) {
    // Captures by copy, because the opener is called after this function has returned and its
    // arguments are gone.
    return [=](const film_program::FilmRequest&) {
        auto film = std::make_unique<test_support::PatternFilm>(64, 48, frames);
        film->on_frame = on_frame;
        return film_program::OpenedFilm{std::move(film), {}};
    };
}

// Waits for the job's end as the window does, by asking.
ExportJob::Report ended(const ExportJob& job) {
    // There is no time limit: a job that never leaves kRunning hangs the test here.
    for (;;) {
        const ExportJob::Report report = job.report();
        if (report.state != ExportJob::State::kRunning) return report;
        std::this_thread::yield();
    }
}

TEST(ExportJob, MakesTheVideoAndSaysHowFarItIs) {
    const test_support::ScratchFolder scratch("vb-export-job");
    const ExportJob job(request_for("film.mp4"), pattern_opener(12));
    const ExportJob::Report report = ended(job);
    EXPECT_EQ(report.state, ExportJob::State::kWritten);
    EXPECT_EQ(report.progress.frames_done, 12);
    EXPECT_EQ(report.progress.frame_total, 12);
    EXPECT_EQ(scratch.entries(), std::vector<std::string>{"film.mp4"});
}

TEST(ExportJob, StoppedOrFailedItLeavesNothing) {
    const test_support::ScratchFolder scratch("vb-export-job");
    {
        std::unique_ptr<ExportJob> job;
        std::atomic<bool> started = false;
        // The film is far too long to finish by itself, and the wait for its first frame makes
        // sure stop() reaches a job already at work.
        job = std::make_unique<ExportJob>(request_for("film.webm"),
                                          pattern_opener(100000, [&](int) { started = true; }));
        while (!started) std::this_thread::yield();
        job->stop();
        EXPECT_EQ(ended(*job).state, ExportJob::State::kStopped);
    }
    EXPECT_EQ(scratch.entries(), std::vector<std::string>{});
    // A film that cannot be opened, and one stopped by the window's closing (the job's end).
    const ExportJob failed(request_for("film.gif"), [](const film_program::FilmRequest&) {
        throw AppError("corvinel.txt: cannot be read");
        // Never reached, but it makes the lambda's return type OpenedFilm; with the throw alone it
        // would be void and not fit as an opener.
        return film_program::OpenedFilm{};
    });
    const ExportJob::Report report = ended(failed);
    EXPECT_EQ(report.state, ExportJob::State::kFailed);
    EXPECT_EQ(report.failure, "corvinel.txt: cannot be read");
    { const ExportJob dropped(request_for("film.mp4"), pattern_opener(100000)); }
    // The dropped job is destroyed right after its construction, so the folder must be empty once
    // its destructor has returned.
    EXPECT_EQ(scratch.entries(), std::vector<std::string>{});
}

}  // namespace
}  // namespace vb
