#include "film/film.h"

#include <cmath>

#include "film/draw_layer.h"
#include "film/frame_capture.h"
#include "film/projection.h"
#include "platform/bitmap/bitmap_file.h"
#include "platform/color.h"
#include "platform/heap_policy.h"

namespace vb {

namespace {

constexpr std::int32_t kFrameCount = 101;  // frames 0 to 100: two turns and the closing frame

// The sway's phase runs over 2 x 3.14, not 2 pi: a turn ends at a sine of -0.0031853, not 0.
constexpr double kSwayPi = 3.14;

}  // namespace

int CaptureModeForFrame(std::int32_t FrameIndex) {
    return (FrameIndex > 25 && FrameIndex < 50) || FrameIndex > 75 ? 2 : 1;
}

Sway SwayForFrame(std::int32_t FrameIndex, const MotionAmplitudes& amplitudes) {
    // Frame 50 still belongs to the first turn; the second restarts at t = 1 with frame 51.
    const bool first_turn = FrameIndex <= 50;
    const std::int32_t t = first_turn ? FrameIndex : FrameIndex - 50;
    const double phase = ((static_cast<double>(t) / 50) * 2) * kSwayPi;
    const double s = std::sin(phase);
    Sway sway;
    sway.SwayX = s * (first_turn ? amplitudes.FirstTurnX : amplitudes.SecondTurnX);
    sway.SwayY = s * (first_turn ? amplitudes.FirstTurnY : amplitudes.SecondTurnY);
    return sway;
}

void RunFilm(Canvas& canvas, Screen& screen, const MaskGrid& primary, const MaskGrid& secondary,
             const MotionAmplitudes& amplitudes) {
    // Every frame takes and frees the same big buffers again: three pictures, two batches, the
    // captured window and its file, some 20 MB.
    keep_freed_buffers_in_heap();

    const MarkedRuns primary_runs(primary);
    const MarkedRuns secondary_runs(secondary);
    const PanelGeometry panel;
    for (std::int32_t FrameIndex = 0; FrameIndex != kFrameCount; ++FrameIndex) {
        FrameCapture capture = BeginFrameCapture(canvas, screen);
        const int CaptureMode = CaptureModeForFrame(FrameIndex);
        const Sway sway = SwayForFrame(FrameIndex, amplitudes);
        const CameraPose pose = CameraPoseForAngle(OrbitAngle(FrameIndex));
        const PanelScreenCorners corners = ProjectPanelCorners(panel, pose);
        // Left green after the run: later commands that draw without choosing a colour use it.
        canvas.set_pen_color(clGreen);
        canvas.set_brush_color(clGreen);
        {
            // Read anew every frame, all three before anything is painted, so a missing or bad
            // picture ends the run before the frame paints or captures anything. Leaving the
            // block releases them in the reverse order of loading.
            const Picture blonde = load_bitmap_file("tresbellenueblonde.bmp");
            const Picture dos = load_bitmap_file("dos.bmp");
            const Picture moi_nu = load_bitmap_file("moi_nu.bmp");

            DrawLayer(canvas, secondary_runs, corners.BaseLeft.x, corners.TopRight.x,
                      corners.BaseLeft.y, blonde, dos, sway.SwayX, sway.SwayY);
            if (CaptureMode == 2) CaptureFrame(capture, "imagesfilm", FrameIndex);
            DrawLayer(canvas, primary_runs, corners.TopRight.x, corners.BaseLeft.x,
                      corners.BaseLeft.y, moi_nu, dos, sway.SwayX, sway.SwayY);
        }
        if (CaptureMode == 1) CaptureFrame(capture, "film", FrameIndex);
    }
}

}  // namespace vb
