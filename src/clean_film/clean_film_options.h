#pragma once

#include <cstdint>
#include <string>

namespace vb {

// What the clean film is made at: its size in pixels, its frame rate and how long the camera's two
// turns take. With `trail` every frame is painted over the one before, as the captured film is.
struct CleanFilmOptions {
    std::int32_t width = 1280;
    std::int32_t height = 720;
    double fps = 30;
    double seconds = 8;
    bool trail = false;
};

inline constexpr std::int32_t kCleanFilmMaxWidth = 7680;
inline constexpr std::int32_t kCleanFilmMaxHeight = 4320;
inline constexpr double kCleanFilmMaxFps = 240;
inline constexpr double kCleanFilmMaxSeconds = 3600;

// Whether the sides must be even: a video in yuv420p (H.264, VP9) keeps one colour sample for two
// by two pixels, so an odd side is refused rather than cropped or padded behind the user's back.
// Picture frames and GIF take any size.
enum class SideRule { kAny, kEven };

// The line the user sees for options no film can be made with, empty when they are good: a side
// below 1 (2 with kEven), a size above 7680 x 4320, an odd side with kEven, a rate of 0 or above
// 240 frames a second, a length of 0 or above an hour, or so short a film that it has no frame.
std::string clean_film_options_problem(const CleanFilmOptions& options,
                                       SideRule sides = SideRule::kEven);

// The number of frames: fps x seconds rounded, at least 1 (good options give at least 1).
std::int32_t clean_film_frame_count(const CleanFilmOptions& options);

// The film time (0 to 100, the captured film's frame numbers) of video frame `index` out of
// `frame_count`: the first frame shows the film's frame 0, the last its frame 100, and the frames
// between are spread evenly over the two turns.
double clean_film_time(std::int32_t index, std::int32_t frame_count);

}  // namespace vb
