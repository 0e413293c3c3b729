#include "film/frame_capture.h"

#include <utility>

#include "platform/bitmap_file.h"

namespace vb {

namespace {

// The copy from the screen onto the bitmap: 1:1 when the window kept its size since the frame
// began, as it always does while a command runs; stretched, nearest pixel, otherwise.
Picture fit_to(Picture shot, std::int32_t width, std::int32_t height) {
    if (shot.width() == width && shot.height() == height) return shot;
    Picture fitted(width, height);
    if (shot.empty()) return fitted;
    for (std::int32_t y = 0; y < height; ++y) {
        const Color* src =
            shot.row(static_cast<std::int32_t>(std::int64_t(y) * shot.height() / height));
        Color* dst = fitted.row(y);
        for (std::int32_t x = 0; x < width; ++x)
            dst[x] = src[std::int64_t(x) * shot.width() / width];
    }
    return fitted;
}

}  // namespace

FrameCapture BeginFrameCapture(Screen& screen) {
    FrameCapture capture;
    capture.ScreenCanvas = &screen;
    const Rect bounds = screen.window_bounds();
    capture.Width = bounds.width();
    capture.Height = bounds.height();
    return capture;
}

void CaptureFrame(FrameCapture& capture, FrameIndex frame, const FrameSaver& save) {
    const Rect source = capture.ScreenCanvas->window_bounds();
    capture.FrameBitmap =
        fit_to(capture.ScreenCanvas->read_screen(source), capture.Width, capture.Height);
    if (save)
        save(frame_file_name(frame), std::move(capture.FrameBitmap));
    else
        // Unsynced, as the film's frames always are (see FramePipeline::save).
        save_bitmap_file(frame_file_name(frame), capture.FrameBitmap, Durability::kUnsynced);
    capture.FrameBitmap = Picture();
    capture.ScreenCanvas = nullptr;
}

}  // namespace vb
