/*
 * Checks a film's settings and turns them into a frame count and a time for each frame. The checks
 * run in order and the first that fails supplies the message, so later ones can rely on earlier
 * ones.
 */
#include "clean_film/clean_film_options.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace vb {

namespace {

std::string size_text(const CleanFilmOptions& o) {
    return std::to_string(o.width) + " x " + std::to_string(o.height);
}

std::string number_text(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

}  // namespace

std::string clean_film_options_problem(const CleanFilmOptions& o, SideRule sides) {
    const std::int32_t least = sides == SideRule::kEven ? 2 : 1;
    if (o.width < least || o.height < least)
        return "size " + size_text(o) + ": each side needs at least " + std::to_string(least) +
               (least == 1 ? " pixel" : " pixels");
    if (o.width > kCleanFilmMaxWidth || o.height > kCleanFilmMaxHeight)
        return "size " + size_text(o) + ": too large (at most " +
               std::to_string(kCleanFilmMaxWidth) + " x " + std::to_string(kCleanFilmMaxHeight) +
               ")";
    // Clearing the lowest bit rounds down, 1281 x 721 to 1280 x 720; sides are at least 2 here, so
    // the suggestion is never 0.
    if (sides == SideRule::kEven && (o.width % 2 != 0 || o.height % 2 != 0))
        return "size " + size_text(o) +
               ": a video needs even sides (its colours are kept for two by two pixels); " +
               std::to_string(o.width & ~1) + " x " + std::to_string(o.height & ~1) + " would do";
    // Written as negated comparisons so that NaN, which fails every comparison, is refused too.
    if (!(o.fps > 0) || !(o.fps <= kCleanFilmMaxFps))
        return "fps " + number_text(o.fps) + ": must be above 0 and at most " +
               number_text(kCleanFilmMaxFps);
    if (!(o.seconds > 0) || !(o.seconds <= kCleanFilmMaxSeconds))
        return "seconds " + number_text(o.seconds) + ": must be above 0 and at most " +
               number_text(kCleanFilmMaxSeconds);
    // 30 fps for 0.01 seconds rounds 0.3 to 0 and is refused; 0.02 seconds rounds 0.6 to 1 and
    // passes.
    if (std::round(o.fps * o.seconds) < 1)
        return "fps " + number_text(o.fps) + " for " + number_text(o.seconds) +
               " seconds: not even one frame";
    return {};
}

std::int32_t clean_film_frame_count(const CleanFilmOptions& o) {
    const double frames = std::round(o.fps * o.seconds);
    // Also catches NaN; with the cap of 240 x 3600 = 864000 below, the cast always fits.
    if (!(frames >= 1)) return 1;
    return static_cast<std::int32_t>(std::min(frames, kCleanFilmMaxFps * kCleanFilmMaxSeconds));
}

double clean_film_time(std::int32_t index, std::int32_t frame_count) {
    // A single frame would divide by 0.
    if (frame_count <= 1) return 0;
    return 100.0 * index / (frame_count - 1);
}

}  // namespace vb
