#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vb {

// A frame of the film: 0 to 100.
using FrameIndex = std::int32_t;

// Frames 0 to 100: two turns of 50 frames and the closing frame.
inline constexpr FrameIndex kFrameCount = 101;

// When a frame is captured: after both of its layers, or right after the first one (its second
// layer then reaches only the captures of later frames). The values are the modes' numbers.
enum class CaptureMode {
    kAfterBothLayers = 1,
    kAfterFirstLayer = 2,
};

// Frames 26..49 and 76..100 are captured after their first layer, all others after both.
CaptureMode capture_mode_for_frame(FrameIndex frame);

// "film" for a frame captured after both layers, "imagesfilm" for one captured after the first.
std::string_view FrameFilePrefix(CaptureMode mode);

// The file a frame is captured into, in the current folder: its capture mode's prefix, the frame
// number in decimal, ".bmp" ("film7.bmp", "imagesfilm100.bmp"). The one place that names frame
// files: the film, its tests and tools all ask here.
std::string frame_file_name(FrameIndex frame);

}  // namespace vb
