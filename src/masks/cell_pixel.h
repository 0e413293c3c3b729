#pragma once

#include <cstdint>

#include "platform/geometry.h"

namespace vb {

// Cell (x, y) of a mask grid stands for picture pixel (x, y): the same numbers, with no offset and
// no scaling, so the picture's pixel column 0 and row 0 have no cell. The film's layers, the
// cut-out export and the mask editor all go between cells and pixels through these two, so that a
// cell marked over a pixel is the cell that brings that very pixel into the film and the export.
constexpr Point picture_pixel_of_cell(std::int32_t x, std::int32_t y) { return Point{x, y}; }
constexpr Point cell_of_picture_pixel(std::int32_t px, std::int32_t py) { return Point{px, py}; }

}  // namespace vb
