#pragma once

#include <atomic>
#include <optional>
#include <string>

#include "video/frame_source.h"
#include "video/video_output.h"

namespace vb::video {

struct VideoSettings {
    int fps = 30;
    // The constant rate factor of MP4 and WebM: 0 (best, largest) to 51; unset, each kind's
    // default. GIF and PNG frames keep every colour they can and take none.
    std::optional<int> quality;
};

inline constexpr int kDefaultMp4Quality = 20;
inline constexpr int kDefaultWebmQuality = 31;
inline constexpr int kBestQuality = 0;
inline constexpr int kWorstQuality = 51;

enum class WriteOutcome { kWritten, kStopped };

// Writes the frames of `source` as the video `output` names (see video_kind_for): MP4 (H.264 with
// x264's veryfast preset, yuv420p, BT.709, its index at the front), WebM (VP9 at a real-time
// speed), GIF (a palette made from the whole film in a first pass, then the film through it) or
// a folder of PNG frames. The caller's thread makes the frames while another encodes the one
// before. `progress` hears of every frame made; `stop`, when it turns true, ends the work before
// the next frame.
//
// All or nothing: the video is written beside the output under a temporary name and takes the
// output's place once complete. A refused output, a failure, or a stop leaves nothing behind (an
// existing output stays as it was). Throws AppError naming the output and the reason, or passes on
// the source's own AppError; returns kStopped when stopped.
WriteOutcome write_video(const std::string& output, FrameSource& source,
                         const VideoSettings& settings, const ProgressCallback& progress = {},
                         const std::atomic<bool>* stop = nullptr);

}  // namespace vb::video
