/*
 * Opens a film from frame files already on disk, with their names listed in frame order.
 */
#include "film_program/captured_film_opener.h"

#include "film/frame_files.h"
#include "video/captured_frames.h"
#include "video/video_output.h"

namespace vb::film_program {

OpenedFilm open_captured_film(const FilmRequest& request) {
    std::vector<std::string> names;
    for (FrameIndex frame = 0; frame < kFrameCount; ++frame)
        names.push_back(frame_file_name(frame));
    // The kind of the output, not the frames, decides whether sides must be even.
    const bool even = video::needs_even_size(video::video_kind_for(request.output));
    return OpenedFilm{video::open_captured_frames(request.folder, names, even), {}};
}

}  // namespace vb::film_program
