#pragma once

#include <cstdint>

#include "film/film.h"
#include "masks/motion_amplitudes.h"

namespace vb {

// The captured film's window, in its own pixels (window units): the clean film shows this view.
inline constexpr double kFilmWindowWidth = 696;
inline constexpr double kFilmWindowHeight = 480;

// Where an output frame lies on the window: output pixel (x, y) covers window x from
// left + x / scale to left + (x + 1) / scale, and y likewise from top. The frame is centred on the
// window's centre and shows all of its height, scaled to the frame's (scale = height / 480); a
// frame wider than the window's shape shows more sideways, a narrower one is scaled to show all
// of the window's width and shows more above and below.
struct OutputView {
    double scale = 1;
    double left = 0;
    double top = 0;
};
OutputView output_view(std::int32_t width, std::int32_t height);

// The panel and the sway at a film time from 0 to 100, with fractions: the captured film's
// formulas (orbit, pose, angular projection, sway) with its frame number as a real number and
// nothing rounded to whole degrees or whole pixels. In window units.
struct FramePlacement {
    double BaseLeftX = 0;
    double BaseLeftY = 0;
    double TopRightX = 0;
    Sway sway;
};
// The orbit angle in degrees, 7.2 a film frame, not rounded to whole degrees.
double orbit_angle_at(double film_frame);
FramePlacement placement_at(double film_frame, const MotionAmplitudes& amplitudes);

// A layer's place on the window. The film puts picture column i (1 to 735) at window column
// XStart + (XEnd - XStart - 1) (i - 1) / 734 and picture row j at YBase + j, each shifted by the
// sway, all rounded to whole pixels. Here nothing is rounded: a picture position (u, v), pixel
// (i, j) being the square from (i, j) to (i + 1, j + 1), lands at
//   window x = XStart + 0.5 + SwayX + (XEnd - XStart - 1) (u - 1.5) / 734,
//   window y = YBase + SwayY + v,
// so every pixel's centre lands on the centre of the window pixel the film gives it before
// rounding; a span that runs leftwards mirrors the picture as the film does.
struct LayerSpan {
    double XStart = 0;
    double XEnd = 0;
    double YBase = 0;
    double SwayX = 0;
    double SwayY = 0;

    // The film draws its rightward picture when the span runs rightwards, the other otherwise.
    bool rightward() const { return XEnd > XStart; }
    // Window pixels per picture column, negative when the span runs leftwards.
    double column_step() const { return (XEnd - XStart - 1) / 734; }
    double window_x(double u) const { return XStart + 0.5 + SwayX + column_step() * (u - 1.5); }
    double window_y(double v) const { return YBase + SwayY + v; }
    // The picture column at window x; column_step() must not be 0.
    double picture_u(double window_x) const {
        return 1.5 + (window_x - XStart - 0.5 - SwayX) / column_step();
    }
};
// Layer 1 runs from BaseLeft to TopRight, layer 2 back from TopRight to BaseLeft; both stand on
// BaseLeft's y.
LayerSpan first_layer_span(const FramePlacement& placement);
LayerSpan second_layer_span(const FramePlacement& placement);

}  // namespace vb
