#pragma once

#include <memory>
#include <string>

#include "platform/picture.h"
#include "video/video_output.h"
#include "video/video_writer.h"

namespace vb::video {

// Where the frames of a video go: one kind of file, written through libavcodec and libavformat.
// Every call throws AppError naming the output.
class FrameSink {
  public:
    virtual ~FrameSink() = default;
    // How many times the sink sees the whole film: a GIF's palette is made from a first pass.
    virtual int passes() const { return 1; }
    virtual void begin_pass(int /*pass*/) {}
    // The next frame of the pass, width x height; called from one thread at a time.
    virtual void take(const Picture& frame) = 0;
    // After a pass's last frame; after the last pass the temporary file is complete and closed.
    virtual void end_pass() = 0;
};

struct SinkPlace {
    std::string temporary;  // the file or folder written
    std::string output;     // the name messages give
};

std::unique_ptr<FrameSink> make_frame_sink(VideoKind kind, const SinkPlace& place, int width,
                                           int height, int frame_count,
                                           const VideoSettings& settings);

}  // namespace vb::video
