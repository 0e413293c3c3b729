/*
 * Runs one film through write_film on a dedicated thread and keeps a status that another thread
 * can copy at any moment. The progress callback and finish write status_ under mutex_, and report
 * copies it under the same lock. The wish to stop travels the other way, as an atomic flag whose
 * address write_film receives.
 */
#include "shell/video_export/export_job.h"

#include <exception>
#include <new>

namespace vb {

ExportJob::ExportJob(film_program::FilmRequest request, film_program::FilmOpener open)
    : request_(std::move(request)) {
    status_.heard = std::chrono::steady_clock::now();
    thread_ = std::thread([this, open = std::move(open)] { run(open); });
}

ExportJob::~ExportJob() {
    // Set before the join, which would otherwise last as long as the rest of the film.
    stop();
    thread_.join();
}

ExportJob::Report ExportJob::report() const {
    std::lock_guard lock(mutex_);
    return status_;
}

void ExportJob::run(const film_program::FilmOpener& open) {
    const auto heard = [this](const video::Progress& progress) {
        std::lock_guard lock(mutex_);
        status_.progress = progress;
        status_.heard = std::chrono::steady_clock::now();
    };
    try {
        const video::WriteOutcome outcome =
            film_program::write_film(request_, open, {}, heard, &stop_);
        finish(outcome == video::WriteOutcome::kWritten ? State::kWritten : State::kStopped);
    } catch (const std::bad_alloc&) {
        finish(State::kFailed, "out of memory");
    } catch (const std::exception& error) {
        finish(State::kFailed, error.what());
    }
}

void ExportJob::finish(State state, std::string failure) {
    std::lock_guard lock(mutex_);
    status_.state = state;
    status_.failure = std::move(failure);
}

}  // namespace vb
