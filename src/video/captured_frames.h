#pragma once

#include <memory>
#include <string>
#include <vector>

#include "video/frame_source.h"

namespace vb::video {

// The frames a film captured into `folder`, as files named `names` in film order, as a video's
// frames. Each frame is read when the video asks for it.
//
// Checked before anything is made, so that a film gone wrong makes no video: every frame must be
// a regular file (the frames missing are named: "<folder> lacks 3 of the 101 frames of a film:",
// or, when none is there, "<folder> holds none of the 101 frames of a film"),
// and every frame must have the size and pixel format most of them have (the odd ones are named,
// one a line: "  film60.bmp: 697 x 481, 24-bit", from each file's headers: its size, bits a pixel
// and compression). Throws AppError with those lines. With
// `even_sides` (a video in yuv420p) a side of odd length is padded by one black row or column.
std::unique_ptr<FrameSource> open_captured_frames(const std::string& folder,
                                                  const std::vector<std::string>& names,
                                                  bool even_sides);

}  // namespace vb::video
