#pragma once

#include <cmath>
#include <cstdint>

namespace vb {

// The one rounding of a floating value to a pixel position: to nearest, an exact half to the
// even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). std::nearbyint does exactly that under the
// default rounding mode, which nothing in the program changes.
inline std::int32_t round_half_even(double v) {
    return static_cast<std::int32_t>(std::nearbyint(v));
}

}  // namespace vb
