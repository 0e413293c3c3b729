#pragma once

#include <cstdint>
#include <span>

#include "platform/geometry.h"
#include "platform/picture.h"

namespace vb::editor {

// What the view draws over the image: the polygon being made, the brush's outline and the box of
// the automatic selection, in view pixels, dashed black and white so that they show on any
// picture; and the selection's strokes, in the colour of what they say.

// The segment from a to b, both ends included, within `clip`.
void draw_dashed_line(Picture& out, const Rect& clip, Point a, Point b);
// The same in one colour.
void draw_line(Picture& out, const Rect& clip, Point a, Point b, Color color);
// The outline of the rectangle with corners a and b, both included.
void draw_dashed_box(Picture& out, const Rect& clip, Point a, Point b);
// The open polygon through `points`, with a small square on each of them.
void draw_open_polygon(Picture& out, const Rect& clip, std::span<const Point> points);
// The circle of `radius` around `centre`.
void draw_dashed_circle(Picture& out, const Rect& clip, Point centre, std::int32_t radius);

// The view pixels that draw_open_polygon() and draw_dashed_circle() can touch.
Rect open_polygon_bounds(std::span<const Point> points);
Rect circle_bounds(Point centre, std::int32_t radius);

}  // namespace vb::editor
