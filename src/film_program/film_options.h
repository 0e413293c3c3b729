#pragma once

#include <optional>
#include <string>
#include <vector>

#include "clean_film/clean_film_options.h"

namespace vb::film_program {

// What the user asked for.
struct FilmRequest {
    std::string folder = ".";    // the scene's
    std::string output;          // the video; FOLDER/film-hd.mp4 when not given
    CleanFilmOptions film;       // its size, frame rate (a whole number), length and trail
    std::optional<int> quality;  // MP4 and WebM only
};

inline constexpr char kDefaultVideoName[] = "film-hd.mp4";

struct ParsedOptions {
    enum class Action { kFilm, kHelp, kVersion, kUsageError };
    Action action = Action::kUsageError;
    FilmRequest request;  // for kFilm
    std::string error;    // for kUsageError: what is wrong, in one line
};

// Reads the command line after the program's name:
//   [FOLDER] [-o OUTPUT] [--size WxH] [--fps N] [--seconds S] [--trail] [--quality N]
// A long option's value may also follow an "=". "--" ends the options. --help and --version win
// over everything else. The film's options are checked by the clean film's own rules, with even
// sides for the kinds of video that need them; a quality is refused for GIF and PNG frames. So
// every mistake is found before anything is read or made.
ParsedOptions parse_film_options(const std::vector<std::string>& args);

// The usage and a short help, as --help prints it.
std::string usage_text();

}  // namespace vb::film_program
