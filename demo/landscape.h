#pragma once

#include "platform/picture.h"

namespace vb::demo {

constexpr std::int32_t kLandscapeWidth = 1024;
constexpr std::int32_t kLandscapeHeight = 768;

// An evening landscape: sky, sun, clouds, mountains, hills, fields and, right in the middle where
// the background zoom closes in, a small town with lit windows and a clock tower.
Picture draw_landscape();

}  // namespace vb::demo
