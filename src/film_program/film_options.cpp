/*
 * Turns the words of the command line into a FilmRequest, or into one line saying what is wrong
 * with it. parse_film_options first reads the words one by one into the request, then applies what
 * depends on several of them together: the captured film's limits, the default output name and the
 * final check. That check, film_request_problem, judges a finished request on its own, so a
 * request built without a command line can go through it too. film_quality expects a request that
 * has passed it. Nothing is shared between calls; each result is returned by value.
 */
#include "film_program/film_options.h"

#include <charconv>
#include <cmath>
#include <filesystem>

#include "platform/app_error.h"
#include "scene/command_line_words.h"
#include "video/video_output.h"
#include "video/video_writer.h"

namespace vb::film_program {

namespace {

// The options and whether each takes a value.
constexpr CommandLineOption kFilmOptions[] = {
    {"-o", true, "--output"}, {"--size", true},   {"--fps", true},      {"--seconds", true},
    {"--quality", true},      {"--trail", false}, {"--captured", false}};

// The request in the result stays at its defaults, so what was read before the mistake is dropped.
ParsedOptions usage_error(std::string error) {
    ParsedOptions parsed;
    parsed.action = ParsedOptions::Action::kUsageError;
    parsed.error = std::move(error);
    return parsed;
}

// "WxH" into the film's size; false when it is no such thing.
bool parse_size(const std::string& value, CleanFilmOptions& film) {
    // Splits at the first 'x': "1920x1080" gives 1920 and 1080, while "1920x1080x2" leaves
    // "1080x2" for the height, which whole_number refuses. Both sides are read before either is
    // stored, so a refused size leaves the film unchanged. Range and even sides are left to
    // film_request_problem.
    const auto x = value.find('x');
    if (x == std::string::npos) return false;
    const auto width = whole_number(std::string_view(value).substr(0, x));
    const auto height = whole_number(std::string_view(value).substr(x + 1));
    if (!width || !height) return false;
    film.width = *width;
    film.height = *height;
    return true;
}

}  // namespace

// The number must fill the whole text: "30x" stops short of the end and is refused, as are "+30",
// " 30" and a value too large for int. A minus is read, so "-5" gives -5 and the range is the
// caller's to check.
std::optional<int> whole_number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The fixed format takes no exponent: "1e3" stops at the 'e' and is refused. from_chars does read
// "inf" and "nan", which is why the result must also be finite.
std::optional<double> decimal_number(std::string_view text) {
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

ParsedOptions parse_film_options(const std::vector<std::string>& args) {
    const CommandLineWords split = split_command_line(args, kFilmOptions);
    // Returns before any word is looked at, so a mistake elsewhere on the line cannot get in the
    // way of this answer.
    if (const auto answer = asked_answer<ParsedOptions>(split)) return *answer;

    ParsedOptions parsed;
    FilmRequest& request = parsed.request;
    std::vector<std::string> given;
    for (const CommandLineWord& word : split.words) {
        const std::string& name = word.name;
        for (const std::string& earlier : given)
            if (earlier == name) return usage_error(name + " is given twice");
        // Kept beyond the check for repeats: the captured film's rules below need to know which
        // options were written, which the request's values cannot tell.
        given.push_back(name);
        if (!word.error.empty()) return usage_error(word.error);
        if (name == "--trail") {
            request.film.trail = true;
            continue;
        }
        if (name == "--captured") {
            request.captured = true;
            continue;
        }
        const std::string& value = word.value;

        CleanFilmOptions& film = request.film;
        if (name == "-o") {
            request.output = value;
        } else if (name == "--size") {
            if (!parse_size(value, film))
                return usage_error("--size is WIDTHxHEIGHT in pixels, as 1920x1080, not \"" +
                                   value + "\"");
        } else if (name == "--fps") {
            const auto fps = whole_number(value);
            if (!fps)
                return usage_error("--fps is a whole number of frames a second, not \"" + value +
                                   "\"");
            film.fps = *fps;
        } else if (name == "--seconds") {
            const auto seconds = decimal_number(value);
            if (!seconds)
                return usage_error("--seconds is a number, as 8 or 2.5, not \"" + value + "\"");
            film.seconds = *seconds;
        } else {
            // The last branch takes whatever name was not matched above, so a new option in
            // kFilmOptions needs its own branch before it. The range is checked here because
            // film_request_problem asks only whether the kind of video takes a quality.
            const auto quality = whole_number(value);
            if (!quality || *quality < video::kBestQuality || *quality > video::kWorstQuality)
                return usage_error("--quality is a whole number from 0 (best) to 51, not \"" +
                                   value + "\"");
            request.quality = *quality;
        }
    }

    if (const std::string problem = one_folder_problem(split.positional, false); !problem.empty())
        return usage_error(problem);
    // Waits until the loop is done, because --captured may come after the options it excludes:
    // "--size 640x480 --captured" is refused just like the reverse order.
    if (request.captured) {
        for (const char* clean_only : {"--size", "--seconds", "--trail"})
            for (const std::string& name : given)
                if (name == clean_only)
                    return usage_error(name +
                                       " is for the clean film: the captured film keeps its own");
        // film.fps already holds the clean film's default, so its value does not show whether
        // --fps was given; "--captured --fps 30" must keep 30 and not fall back to 12.
        bool fps_given = false;
        for (const std::string& name : given) fps_given = fps_given || name == "--fps";
        if (!fps_given) request.film.fps = kCapturedFps;
    }
    if (!split.positional.empty()) request.folder = split.positional[0];
    const char* default_name = request.captured ? kCapturedVideoName : kDefaultVideoName;
    // An empty -o value counts as none given. Folder "scenes/a" gives "scenes/a/film-hd.mp4", or
    // "scenes/a/film.mp4" with --captured; without a folder the bare name is used.
    if (request.output.empty())
        request.output = split.positional.empty()
                             ? std::string(default_name)
                             : (std::filesystem::path(request.folder) / default_name).string();

    // Must follow the default name, since the kind of video, and with it the rules for sides and
    // quality, comes from the output.
    const std::string problem = film_request_problem(request);
    if (!problem.empty()) return usage_error(problem);
    parsed.action = ParsedOptions::Action::kFilm;
    return parsed;
}

std::string film_request_problem(const FilmRequest& request) {
    video::VideoKind kind;
    try {
        // An output name that stands for no kind of video is reported by exception; its message
        // becomes the answer, so callers have one way to learn of a problem.
        kind = video::video_kind_for(request.output);
    } catch (const AppError& error) {
        return error.what();
    }
    // A copy, so that the captured film's size, length and trail can be put back to defaults for
    // the check while the request stays as it was.
    CleanFilmOptions film = request.film;
    if (request.captured) {
        // Its size and length are the frames': only the frame rate is asked for.
        film = CleanFilmOptions{};
        film.fps = request.film.fps;
    }
    const std::string problem = clean_film_options_problem(
        film, video::needs_even_size(kind) ? SideRule::kEven : SideRule::kAny);
    if (!problem.empty()) return problem;
    // needs_even_size serves here as the test for a kind that takes a quality: MP4 and WebM do
    // both, so "--quality 20" with a .gif output is refused.
    if (request.quality && !video::needs_even_size(kind))
        return "--quality is for MP4 and WebM, not " + std::string(video::video_kind_name(kind));
    return {};
}

std::optional<int> film_quality(const FilmRequest& request) {
    // A quality asked for wins, even for the captured film. A clean film without one returns
    // empty, leaving the choice to the kind's default. The switch below calls video_kind_for with
    // no catch, so an output name it refuses throws from here.
    if (request.quality || !request.captured) return request.quality;
    switch (video::video_kind_for(request.output)) {
        case video::VideoKind::kMp4:
            return kCapturedMp4Quality;
        case video::VideoKind::kWebm:
            return kCapturedWebmQuality;
        default:
            return std::nullopt;
    }
}

// The numbers and file names are written out by hand: a change to kCapturedFps, the captured
// qualities, the default video names or the quality range has to be repeated in this text.
std::string usage_text() {
    return "usage: varbodine1-film [FOLDER] [-o OUTPUT] [--size WxH] [--fps N] [--seconds S]\n"
           "                       [--trail] [--quality N]\n"
           "       varbodine1-film --captured [FOLDER] [-o OUTPUT] [--fps N] [--quality N]\n"
           "\n"
           "Makes the film of the scene in FOLDER (the current folder when not given) as a video:\n"
           "the same orbit as the window's film, drawn clean at the video's size, without the\n"
           "window and without a display.\n"
           "  -o, --output OUTPUT  the video: .mp4 (H.264), .webm (VP9), .gif, or a folder of\n"
           "                       PNG frames for a name that ends in / or has no extension\n"
           "                       (FOLDER/film-hd.mp4)\n"
           "  --size WxH           the frame's size (1280x720), up to 7680x4320; even sides for\n"
           "                       MP4 and WebM\n"
           "  --fps N              frames a second (30), from 1 to 240\n"
           "  --seconds S          how long the two turns last (8), at most an hour\n"
           "  --trail              paint each frame over the one before, as the window's film\n"
           "  --quality N          MP4 and WebM: 0 (best, largest) to 51 (MP4 20, WebM 31)\n"
           "  --captured           the film the window captured into FOLDER instead: its 101\n"
           "                       frames (film0.bmp ... imagesfilm100.bmp), all of one size and\n"
           "                       pixel format, at 12 frames a second (FOLDER/film.mp4; MP4\n"
           "                       quality 18, WebM 30; odd sides padded for MP4 and WebM)\n"
           "  --help, --version\n"
           "The video is written whole or not at all: nothing is left behind when it fails or is\n"
           "stopped (Ctrl+C).\n";
}

}  // namespace vb::film_program
