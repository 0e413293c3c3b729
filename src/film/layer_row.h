#pragma once

#include <cstdint>

#include "platform/color.h"

namespace vb {

// One row of a layer, `count` window columns from `out` on. Window column d takes the picture
// pixel source[c], where c is last_marked[highest[d]], the last marked column up to the highest
// one landing on d, as long as c >= lowest[d] (a marked column that lands on d); otherwise it
// keeps its pixel. Where no column lands on d, lowest[d] > highest[d]. last_marked must be
// readable one element past its highest index.
//
// With AVX2 eight window columns go at once, their columns and pixels gathered; elsewhere one at a
// time. Both give exactly the same pixels.
void paint_layer_row(const std::uint16_t* lowest, const std::uint16_t* highest,
                     const std::uint16_t* last_marked, const Color* source, Color* out,
                     std::int32_t count);
void paint_layer_row_portable(const std::uint16_t* lowest, const std::uint16_t* highest,
                              const std::uint16_t* last_marked, const Color* source, Color* out,
                              std::int32_t count);

}  // namespace vb
