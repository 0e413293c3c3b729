#pragma once

#include <cstdint>

#include "platform/color.h"
#include "platform/picture.h"

namespace vb {

// Behind the panel when the scene has no background picture.
inline constexpr Color kCleanFilmPlainBackground = rgb(24, 24, 30);

// The background scaled to cover a width x height frame, centred: scaled by
// c = max(width / its width, height / its height), output pixel (x, y) centred on picture position
// ((x + 0.5 - width / 2) / c + its width / 2, likewise for y). Each output pixel is a tent-weighted
// mean of the picture's pixels around that position, the tent reaching max(1, 1 / c) picture
// pixels either way (bilinear when enlarging, an area mean when shrinking); pixels beyond the
// picture's edges are left out and the weights renormalised. An empty picture gives the plain
// colour.
Picture cover_with_background(const Picture& background, std::int32_t width, std::int32_t height);

}  // namespace vb
