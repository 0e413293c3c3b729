#include "film/film.h"

#include <cmath>
#include <string>
#include <utility>

#include "film/draw_layer.h"
#include "film/frame_capture.h"
#include "film/frame_pipeline.h"
#include "film/projection.h"
#include "platform/color.h"
#include "platform/heap_policy.h"

namespace vb {

namespace {

// The sway's phase runs over 2 x 3.14, not 2 pi: a turn ends at a sine of -0.0031853, not 0.
constexpr double kSwayPi = 3.14;

// Where the panel stands in a frame.
PanelScreenCorners corners_for_frame(FrameIndex frame) {
    return ProjectPanelCorners(PanelGeometry{}, CameraPoseForAngle(OrbitAngle(frame)));
}

}  // namespace

Sway sway_for_frame(FrameIndex frame, const MotionAmplitudes& amplitudes) {
    return sway_at(static_cast<double>(frame), amplitudes);
}

Sway sway_at(double film_frame, const MotionAmplitudes& amplitudes) {
    // Frame 50 still belongs to the first turn; the second restarts at t = 1 with frame 51.
    const bool first_turn = film_frame <= 50;
    const double t = first_turn ? film_frame : film_frame - 50;
    const double phase = ((t / 50) * 2) * kSwayPi;
    const double s = std::sin(phase);
    Sway sway;
    sway.x = s * (first_turn ? amplitudes.FirstTurnX : amplitudes.SecondTurnX);
    sway.y = s * (first_turn ? amplitudes.FirstTurnY : amplitudes.SecondTurnY);
    return sway;
}

void run_film(Canvas& canvas, Screen& screen, const MaskGrid& primary, const MaskGrid& secondary,
              const MotionAmplitudes& amplitudes) {
    // Every frame takes and frees the same big buffers again: three pictures, the captured window
    // and its file.
    keep_freed_buffers_in_heap();

    const LayerMask primary_marks(primary);
    const LayerMask secondary_marks(secondary);
    FramePipeline pipeline;
    // A captured frame is saved on the second thread while the window goes on. It must be saved
    // before anything more shows on the window or is read from the screen: a frame that cannot be
    // saved ends the film right after its capture. So a layer is painted while the save goes on,
    // and waits for it only to show.
    const auto captures_saved = [&] { pipeline.wait_for_saves(); };
    const auto save_frame = [&](const std::string& file_name, Picture shot) {
        pipeline.save(file_name, std::move(shot));
    };
    try {
        pipeline.load_pictures(corners_for_frame(0));
        for (FrameIndex frame = 0; frame != kFrameCount; ++frame) {
            FrameCapture capture = BeginFrameCapture(canvas, screen);
            const CaptureMode capture_mode = capture_mode_for_frame(frame);
            const Sway sway = sway_for_frame(frame, amplitudes);
            const PanelScreenCorners corners = corners_for_frame(frame);
            // Left green after the run: later commands that draw without choosing a colour use it.
            canvas.set_pen_color(clGreen);
            canvas.set_brush_color(clGreen);
            const auto capture_frame = [&] {
                captures_saved();
                CaptureFrame(capture, frame, save_frame);
            };
            {
                // Read anew for every frame, all three before anything is painted, so a missing
                // or bad picture ends the run before the frame paints or captures anything. The
                // next frame's are read meanwhile, one frame ahead and no further: handed over
                // first, so that the second thread goes on to them while this thread reads what
                // is left of this frame's. Leaving the block releases them.
                if (frame + 1 != kFrameCount) pipeline.load_pictures(corners_for_frame(frame + 1));
                const FramePictures pictures = pipeline.take_pictures();

                DrawLayer(canvas, secondary_marks, corners.BaseLeft.x, corners.TopRight.x,
                          corners.BaseLeft.y, pictures.first_figure, pictures.back, sway.x, sway.y,
                          captures_saved);
                if (capture_mode == CaptureMode::kAfterFirstLayer) capture_frame();
                DrawLayer(canvas, primary_marks, corners.TopRight.x, corners.BaseLeft.x,
                          corners.BaseLeft.y, pictures.second_figure, pictures.back, sway.x, sway.y,
                          captures_saved);
            }
            if (capture_mode == CaptureMode::kAfterBothLayers) capture_frame();
        }
    } catch (...) {
        // A failure here comes after every frame handed over for saving: those files are made
        // whole first, and a save that failed is the failure to report, having come first.
        pipeline.wait_for_saves();
        throw;
    }
    pipeline.wait_for_saves();
}

}  // namespace vb
