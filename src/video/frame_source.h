#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "platform/picture.h"

namespace vb::video {

// What a video is made of: a fixed number of frames of one size, made on request. The writer asks
// for the frames from one thread, in order from 0; it may go through them more than once (a GIF's
// palette is made from the whole film first), and a frame 0 always begins afresh.
class FrameSource {
  public:
    virtual ~FrameSource() = default;
    virtual std::int32_t width() const = 0;
    virtual std::int32_t height() const = 0;
    virtual std::int32_t frame_count() const = 0;
    // Makes frame `index` into `frame` (0x00RRGGBB, rows from the top), sizing it if it is not
    // width() x height() already. Throws AppError with the message the user sees.
    virtual void render(std::int32_t index, Picture& frame) = 0;
};

struct Progress {
    std::int32_t frames_done = 0;
    std::int32_t frame_total = 0;  // every pass's frames together
    double seconds_left = 0;       // estimated from the pace so far
};
using ProgressCallback = std::function<void(const Progress&)>;

}  // namespace vb::video
