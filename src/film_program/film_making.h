#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "film_program/film_options.h"
#include "video/frame_source.h"
#include "video/video_writer.h"

namespace vb::film_program {

// The film of a scene, ready to be made: its frames, and what the printout says of the scene
// (a background missing, masks with no marked cell).
struct OpenedFilm {
    std::unique_ptr<video::FrameSource> frames;
    std::vector<std::string> notes;
};

// Reads the scene the request names. Throws AppError naming the file that cannot be read.
using FilmOpener = std::function<OpenedFilm(const FilmRequest&)>;

enum class FilmOutcome { kWritten, kFailed, kStopped };

// The film opened and written as the request says, the scene's notes going to `notes` first,
// `progress` hearing of every frame; `stop`, when it turns true, ends the work before the next
// frame and leaves nothing. Throws AppError (see video::write_video). The program and the
// window's export both make their videos through it.
video::WriteOutcome write_film(const FilmRequest& request, const FilmOpener& open,
                               const std::function<void(const std::vector<std::string>&)>& notes,
                               const video::ProgressCallback& progress,
                               const std::atomic<bool>* stop);

// Makes the video: the scene's notes and where the video is go to `out`, a failure as one line
// "varbodine1-film: <message>" to `err`, and, when `show_progress` (standard error is a
// terminal), the frames done and the time left on one line of `err` rewritten as it goes.
FilmOutcome make_film(const FilmRequest& request, const FilmOpener& open, std::ostream& out,
                      std::ostream& err, bool show_progress, const std::atomic<bool>* stop);

// "12/240 frames, 3 s left": the progress line, without its carriage return.
std::string progress_text(const video::Progress& progress);

}  // namespace vb::film_program
