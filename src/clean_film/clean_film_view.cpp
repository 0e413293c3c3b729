/*
 * Fits the output frame to the film window and turns a film time into the panel's projected
 * corners and sway, from which the two layers' spans are made.
 */
#include "clean_film/clean_film_view.h"

#include <algorithm>

#include "film/projection.h"

namespace vb {

OutputView output_view(std::int32_t width, std::int32_t height) {
    OutputView view;
    // The smaller ratio keeps the whole window visible: 1920 by 1080 gives min(2.25, 2.76) = 2.25,
    // so top is 0 and left about -78.7.
    view.scale = std::min(height / kFilmWindowHeight, width / kFilmWindowWidth);
    view.left = kFilmWindowWidth / 2 - width / (2 * view.scale);
    view.top = kFilmWindowHeight / 2 - height / (2 * view.scale);
    return view;
}

double orbit_angle_at(double film_frame) { return film_frame * 360 / 50; }

FramePlacement placement_at(double film_frame, const MotionAmplitudes& amplitudes) {
    const PanelGeometry panel;
    const CameraPose pose = CameraPoseForAngle(orbit_angle_at(film_frame));
    const ScreenPosition base_left = ProjectPointUnrounded(panel.BaseLeft(), pose);
    const ScreenPosition top_right = ProjectPointUnrounded(panel.TopRight(), pose);
    FramePlacement placement;
    placement.BaseLeftX = base_left.x;
    placement.BaseLeftY = base_left.y;
    placement.TopRightX = top_right.x;
    placement.sway = sway_at(film_frame, amplitudes);
    return placement;
}

LayerSpan first_layer_span(const FramePlacement& p) {
    return LayerSpan{p.BaseLeftX, p.TopRightX, p.BaseLeftY, p.sway.x, p.sway.y};
}

// The ends are swapped, so when layer 1 runs rightwards this one runs leftwards and its column
// step is negative.
LayerSpan second_layer_span(const FramePlacement& p) {
    return LayerSpan{p.TopRightX, p.BaseLeftX, p.BaseLeftY, p.sway.x, p.sway.y};
}

}  // namespace vb
