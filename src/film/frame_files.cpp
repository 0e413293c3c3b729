/*
 * Goes from a frame number to its capture mode, from the mode to a prefix, and from both to the
 * file name.
 */
#include "film/frame_files.h"

namespace vb {

CaptureMode capture_mode_for_frame(FrameIndex frame) {
    // Both ends are strict: 25, 50 and 75 give kAfterBothLayers.
    return (frame > 25 && frame < 50) || frame > 75 ? CaptureMode::kAfterFirstLayer
                                                    : CaptureMode::kAfterBothLayers;
}

std::string_view FrameFilePrefix(CaptureMode mode) {
    return mode == CaptureMode::kAfterFirstLayer ? "imagesfilm" : "film";
}

std::string frame_file_name(FrameIndex frame) {
    return std::string(FrameFilePrefix(capture_mode_for_frame(frame))) + std::to_string(frame) +
           ".bmp";
}

}  // namespace vb
