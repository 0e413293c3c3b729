#pragma once

#include <vector>

#include "masks/mask_grid.h"
#include "paint.h"
#include "platform/picture.h"
#include "shapes.h"

namespace vb::demo {

// The figure pictures have the size of a mask grid's cells, 736 x 533.
constexpr std::int32_t kFigureWidth = 736;
constexpr std::int32_t kFigureHeight = 533;

// One painted piece of a figure. Outline parts make up the figure's silhouette; details (eyes,
// seams, patterns) only colour pixels that are already inside it. `softness` widens the blended
// edge in pixels (a blush fades over several pixels); the silhouette's own edge is always hard,
// because the mask takes a pixel whole or not at all.
struct Part {
    Shape shape;
    Fill fill;
    bool outline = true;
    double opacity = 1;
    double softness = 1;
};

// Parts in painting order, the later ones over the earlier ones.
using Figure = std::vector<Part>;

struct FigureImage {
    Picture picture;
    MaskGrid mask;
};

// Paints the figure on a plain background and marks its pixels in the mask, in one pass so the
// two always agree: cell (x, y) is 1 exactly where picture pixel (x, y) belongs to the figure.
// A figure pixel never takes the background's exact colour, so the figure can always be told
// from the background pixel by pixel.
FigureImage render_figure(const Figure& figure, Color background);

}  // namespace vb::demo
