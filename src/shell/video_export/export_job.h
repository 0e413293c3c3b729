#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "film_program/film_making.h"
#include "film_program/film_options.h"
#include "video/frame_source.h"

namespace vb {

// A video made on a thread of its own, through the same library as varbodine1-film, while the
// windows go on answering: the window asks how far it is each time it redraws its progress, and
// may ask it to stop. No FLTK: nothing here touches a window.
class ExportJob {
  public:
    enum class State { kRunning, kWritten, kStopped, kFailed };
    struct Report {
        State state = State::kRunning;
        video::Progress progress;
        // When the progress was heard: the time left counts down from it.
        std::chrono::steady_clock::time_point heard;
        std::string failure;  // kFailed: the message the user sees
    };

    // Starts at once.
    ExportJob(film_program::FilmRequest request, film_program::FilmOpener open);
    // Stops the video if it is still being made and waits for its thread: nothing is left.
    ~ExportJob();
    ExportJob(const ExportJob&) = delete;
    ExportJob& operator=(const ExportJob&) = delete;

    // Asks the work to stop before its next frame; returns at once.
    void stop() { stop_ = true; }
    Report report() const;
    const film_program::FilmRequest& request() const { return request_; }

  private:
    void run(const film_program::FilmOpener& open);
    void finish(State state, std::string failure = {});

    const film_program::FilmRequest request_;
    std::atomic<bool> stop_ = false;
    mutable std::mutex mutex_;
    Report status_;
    std::thread thread_;  // last: it starts once everything it uses is there
};

}  // namespace vb
