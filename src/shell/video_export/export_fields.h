#pragma once

#include <cstdint>
#include <string>

#include "film_program/film_options.h"
#include "video/frame_source.h"

namespace vb {

// The export dialog's fields as the user typed them, and what they ask of the video library:
// no FLTK, so that the reading of every field is tested without a window.

// The sizes the dialog offers; any other may be typed.
inline constexpr const char* kOfferedSizes[] = {"640 × 360", "1280 × 720", "1920 × 1080",
                                                "2560 × 1440", "3840 × 2160"};

// The formats the dialog offers, in its list's order, with their extensions.
struct ExportFormat {
    const char* name;
    const char* extension;
};
inline constexpr ExportFormat kExportFormats[] = {
    {"MP4 (H.264)", ".mp4"}, {"WebM (VP9)", ".webm"}, {"GIF", ".gif"}};

struct ExportFields {
    bool captured = false;  // the film the window captured, not the clean film
    std::string size;       // "1920 × 1080", "1920x1080" or "1920 x 1080"
    std::string fps;        // a whole number
    std::string seconds;    // "8", "2.5" or "2,5"
    bool trail = false;
    std::string output;  // the video's file, its extension one of kExportFormats'
};

// The request the fields make, for the scene of the current folder, or throws AppError with the
// line the user sees: which field cannot be read, in French, or what the program's own rules say
// of the values (film_program::film_request_problem). The captured film takes only the frame
// rate and the file.
film_program::FilmRequest export_request(const ExportFields& fields);

// The place of the output's extension in kExportFormats, or -1.
int export_format_of(const std::string& output);
// The output with the extension of kExportFormats[format], in place of one of theirs.
std::string with_export_format(const std::string& output, int format);

// "812 octets", "45 Ko", "2,3 Mo", "1,2 Go": a file's size as the dialog says it.
std::string file_size_text(std::uint64_t bytes);

// "Image 42 sur 240 — environ 3,2 s restantes": the progress as the dialog says it, `since`
// seconds after it was heard (the time left counts down meanwhile, a tenth at a time).
std::string progress_text_fr(const video::Progress& progress, double since);

}  // namespace vb
