#pragma once

#include "figure.h"

namespace vb::demo {

// The first figure, a blonde woman in a red dress, from the front and from the back. Both views
// have exactly the same outline: the film cuts either of them through the same mask.
Figure first_figure_front();
Figure first_figure_back();

// The second figure, a dark-haired man in a blue shirt, from the front. His outline lies inside
// the first figure's.
Figure second_figure_front();

}  // namespace vb::demo
