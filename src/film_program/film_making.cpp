/*
 * Opens a film through the caller's opener, writes it as a video and reports how that went.
 * make_film wraps the opener and supplies the callbacks, write_film does the opening and writing,
 * and the outcome or exception comes back as a closing message and a FilmOutcome. Notes and the
 * success line go to `out`; progress, stop and failure messages go to `err`.
 */
#include "film_program/film_making.h"

#include <cmath>
#include <filesystem>
#include <new>

#include "platform/app_error.h"
#include "video/video_output.h"
#include "video/video_writer.h"

namespace vb::film_program {

namespace {

constexpr char kProgram[] = "varbodine1-film";

// Where the video is, in full: the printout is read after the terminal has moved on.
std::string full_path(const std::string& output) {
    // With an error code a path that cannot be resolved is printed as given, rather than throwing
    // and turning a written video into a failure.
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(output, error);
    return error ? output : path.lexically_normal().string();
}

}  // namespace

std::string progress_text(const video::Progress& progress) {
    // Seconds are rounded up, so 0.2 shows as 1 and 0 appears only when no time is left.
    return std::to_string(progress.frames_done) + "/" + std::to_string(progress.frame_total) +
           " frames, " + std::to_string(static_cast<long>(std::ceil(progress.seconds_left))) +
           " s left";
}

video::WriteOutcome write_film(const FilmRequest& request, const FilmOpener& open,
                               const std::function<void(const std::vector<std::string>&)>& notes,
                               const video::ProgressCallback& progress,
                               const std::atomic<bool>* stop) {
    OpenedFilm film = open(request);
    // Notes are passed on before writing starts, so they come ahead of any progress.
    if (notes) notes(film.notes);
    const video::VideoSettings settings{static_cast<int>(request.film.fps), film_quality(request)};
    return video::write_video(request.output, *film.frames, settings, progress, stop);
}

FilmOutcome make_film(const FilmRequest& request, const FilmOpener& open, std::ostream& out,
                      std::ostream& err, bool show_progress, const std::atomic<bool>* stop) {
    // Width of the progress line now on the terminal; 0 means there is nothing to clear.
    std::size_t progress_width = 0;
    const auto clear_progress = [&] {
        if (progress_width == 0) return;
        err << '\r' << std::string(progress_width, ' ') << '\r' << std::flush;
        progress_width = 0;
    };
    try {
        // The video's size and frames, for the last line.
        std::int32_t width = 0, height = 0, frame_count = 0;
        // write_film owns the opened film and destroys it on return, so its size and frame count
        // are noted here while it exists.
        const FilmOpener opened = [&](const FilmRequest& asked) {
            OpenedFilm film = open(asked);
            width = film.frames->width();
            height = film.frames->height();
            frame_count = film.frames->frame_count();
            return film;
        };
        const auto print_notes = [&](const std::vector<std::string>& notes) {
            for (const std::string& note : notes) out << note << '\n';
            out << std::flush;
        };
        video::ProgressCallback progress;
        if (show_progress)
            progress = [&](const video::Progress& now) {
                const std::string text = progress_text(now);
                err << '\r' << text;
                // Spaces cover the tail of a longer text: going from "10 s left" to "9 s left"
                // with the rest equally long needs one.
                if (text.size() < progress_width)
                    err << std::string(progress_width - text.size(), ' ');
                err << std::flush;
                progress_width = std::max(progress_width, text.size());
            };
        const video::WriteOutcome outcome =
            write_film(request, opened, print_notes, progress, stop);
        clear_progress();
        if (outcome == video::WriteOutcome::kStopped) {
            err << kProgram << ": stopped: nothing was written\n";
            return FilmOutcome::kStopped;
        }
        const video::VideoKind kind = video::video_kind_for(request.output);
        out << "Video written to " << full_path(request.output) << " ("
            << video::video_kind_name(kind) << ", " << width << " x " << height << ", "
            << frame_count << " frames at " << request.film.fps << " a second)\n";
        return FilmOutcome::kWritten;
    } catch (const std::bad_alloc&) {
        // The progress line is cleared first, or the message would continue on it.
        clear_progress();
        err << kProgram << ": out of memory\n";
    } catch (const std::exception& error) {
        clear_progress();
        err << kProgram << ": " << error.what() << '\n';
    }
    return FilmOutcome::kFailed;
}

}  // namespace vb::film_program
