#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vb::film_program {

// What the user asked for.
struct FilmRequest {
    std::string folder = ".";  // the scene's
    std::string output;        // the video; FOLDER/film-hd.mp4 when not given
    int width = 1280;
    int height = 720;
    int fps = 30;
    double seconds = 8;          // the two turns
    bool trail = false;          // each frame painted over the one before, as the captured film
    std::optional<int> quality;  // MP4 and WebM only
};

inline constexpr char kDefaultVideoName[] = "film-hd.mp4";
inline constexpr int kLargestWidth = 7680;
inline constexpr int kLargestHeight = 4320;
inline constexpr int kMostFps = 240;
inline constexpr double kLongestSeconds = 600;

struct ParsedOptions {
    enum class Action { kFilm, kHelp, kVersion, kUsageError };
    Action action = Action::kUsageError;
    FilmRequest request;  // for kFilm
    std::string error;    // for kUsageError: what is wrong, in one line
};

// Reads the command line after the program's name:
//   [FOLDER] [-o OUTPUT] [--size WxH] [--fps N] [--seconds S] [--trail] [--quality N]
// A long option's value may also follow an "=". "--" ends the options. --help and --version win
// over everything else. What the output's kind cannot take (odd sides for MP4 and WebM, a quality
// for GIF and PNG frames) is refused here, before anything is made.
ParsedOptions parse_film_options(const std::vector<std::string>& args);

// The usage and a short help, as --help prints it.
std::string usage_text();

}  // namespace vb::film_program
