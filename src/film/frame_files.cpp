#include "film/frame_files.h"

namespace vb {

CaptureMode CaptureModeForFrame(FrameIndex frame) {
    return (frame > 25 && frame < 50) || frame > 75 ? CaptureMode::kAfterFirstLayer
                                                    : CaptureMode::kAfterBothLayers;
}

std::string_view FrameFilePrefix(CaptureMode mode) {
    return mode == CaptureMode::kAfterFirstLayer ? "imagesfilm" : "film";
}

std::string FrameFileName(FrameIndex frame) {
    return std::string(FrameFilePrefix(CaptureModeForFrame(frame))) + std::to_string(frame) +
           ".bmp";
}

}  // namespace vb
