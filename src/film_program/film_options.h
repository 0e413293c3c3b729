#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "clean_film/clean_film_options.h"

namespace vb::film_program {

// What the user asked for.
struct FilmRequest {
    std::string folder = ".";    // the scene's
    std::string output;          // the video; FOLDER/film-hd.mp4 when not given
    CleanFilmOptions film;       // its size, frame rate (a whole number), length and trail
    std::optional<int> quality;  // MP4 and WebM only
    // The film the window captured into the folder, its 101 frames, instead of the clean film:
    // only the frame rate of `film` counts, and the output is FOLDER/film.mp4 when not given.
    bool captured = false;
};

inline constexpr char kDefaultVideoName[] = "film-hd.mp4";
inline constexpr char kCapturedVideoName[] = "film.mp4";
// The captured film plays at twelve frames a second, and its window's sharp edges keep a little
// more detail than the clean film's defaults give.
inline constexpr int kCapturedFps = 12;
inline constexpr int kCapturedMp4Quality = 18;
inline constexpr int kCapturedWebmQuality = 30;

struct ParsedOptions {
    enum class Action { kFilm, kHelp, kVersion, kUsageError };
    Action action = Action::kUsageError;
    FilmRequest request;  // for kFilm
    std::string error;    // for kUsageError: what is wrong, in one line
};

// Reads the command line after the program's name:
//   [FOLDER] [-o OUTPUT] [--size WxH] [--fps N] [--seconds S] [--trail] [--quality N]
//   --captured [FOLDER] [-o OUTPUT] [--fps N] [--quality N]
// A long option's value may also follow an "=". "--" ends the options. --help and --version win
// over everything else. The film's options are checked by the clean film's own rules, with even
// sides for the kinds of video that need them; a quality is refused for GIF and PNG frames. So
// every mistake is found before anything is read or made.
ParsedOptions parse_film_options(const std::vector<std::string>& args);

// What is wrong with a request whose output and options are all given, in one line, or empty: the
// kind of video its output names, the film's options by the clean film's rules (for the captured
// film, its frame rate), a quality for a kind that takes none. The window's export asks this too.
std::string film_request_problem(const FilmRequest& request);

// The quality a request's video is made at: the one asked for, or the captured film's own default
// for MP4 and WebM, or the kind's default.
std::optional<int> film_quality(const FilmRequest& request);

// The numbers of the options, which the window's export reads its fields with too: a whole
// number of decimal digits only; a decimal number ("8", "2.5", "-1") whose range the film's rules
// check. Empty for anything else.
std::optional<int> whole_number(std::string_view text);
std::optional<double> decimal_number(std::string_view text);

// The usage and a short help, as --help prints it.
std::string usage_text();

}  // namespace vb::film_program
