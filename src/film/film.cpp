#include "film/film.h"

#include <cmath>

#include "film/draw_layer.h"
#include "film/frame_capture.h"
#include "film/projection.h"
#include "platform/bitmap_file.h"
#include "platform/color.h"
#include "platform/heap_policy.h"
#include "scene/scene_files.h"

namespace vb {

namespace {

// The sway's phase runs over 2 x 3.14, not 2 pi: a turn ends at a sine of -0.0031853, not 0.
constexpr double kSwayPi = 3.14;

}  // namespace

Sway sway_for_frame(FrameIndex frame, const MotionAmplitudes& amplitudes) {
    // Frame 50 still belongs to the first turn; the second restarts at t = 1 with frame 51.
    const bool first_turn = frame <= 50;
    const std::int32_t t = first_turn ? frame : frame - 50;
    const double phase = ((static_cast<double>(t) / 50) * 2) * kSwayPi;
    const double s = std::sin(phase);
    Sway sway;
    sway.x = s * (first_turn ? amplitudes.FirstTurnX : amplitudes.SecondTurnX);
    sway.y = s * (first_turn ? amplitudes.FirstTurnY : amplitudes.SecondTurnY);
    return sway;
}

void run_film(Canvas& canvas, Screen& screen, const MaskGrid& primary, const MaskGrid& secondary,
              const MotionAmplitudes& amplitudes) {
    // Every frame takes and frees the same big buffers again: three pictures, two read-backs, the
    // captured window and its file.
    keep_freed_buffers_in_heap();

    const LayerMask primary_marks(primary);
    const LayerMask secondary_marks(secondary);
    const PanelGeometry panel;
    for (FrameIndex frame = 0; frame != kFrameCount; ++frame) {
        FrameCapture capture = BeginFrameCapture(canvas, screen);
        const CaptureMode capture_mode = capture_mode_for_frame(frame);
        const Sway sway = sway_for_frame(frame, amplitudes);
        const CameraPose pose = CameraPoseForAngle(OrbitAngle(frame));
        const PanelScreenCorners corners = ProjectPanelCorners(panel, pose);
        // Left green after the run: later commands that draw without choosing a colour use it.
        canvas.set_pen_color(clGreen);
        canvas.set_brush_color(clGreen);
        {
            // Read anew every frame, all three before anything is painted, so a missing or bad
            // picture ends the run before the frame paints or captures anything. Leaving the
            // block releases them in the reverse order of loading.
            const Picture first_figure = load_bitmap_file(scene::kFirstFigurePicture);
            const Picture back = load_bitmap_file(scene::kBackPicture);
            const Picture second_figure = load_bitmap_file(scene::kSecondFigurePicture);

            DrawLayer(canvas, secondary_marks, corners.BaseLeft.x, corners.TopRight.x,
                      corners.BaseLeft.y, first_figure, back, sway.x, sway.y);
            if (capture_mode == CaptureMode::kAfterFirstLayer) CaptureFrame(capture, frame);
            DrawLayer(canvas, primary_marks, corners.TopRight.x, corners.BaseLeft.x,
                      corners.BaseLeft.y, second_figure, back, sway.x, sway.y);
        }
        if (capture_mode == CaptureMode::kAfterBothLayers) CaptureFrame(capture, frame);
    }
}

}  // namespace vb
