#include "scene_import/fitting.h"

#include <algorithm>

namespace vb::scene_import {

namespace {

// round(numerator / denominator) for positive values, in integers so that the exact halves of
// small pictures come out the same on every machine.
std::int32_t rounded_quotient(std::int64_t numerator, std::int64_t denominator) {
    return static_cast<std::int32_t>((2 * numerator + denominator) / (2 * denominator));
}

}  // namespace

Size fit_into(Size picture, Size box) {
    // Wider than the box in proportion (w / h >= box w / box h): the width fills the box.
    if (std::int64_t(picture.width) * box.height >= std::int64_t(picture.height) * box.width) {
        const std::int32_t height =
            rounded_quotient(std::int64_t(picture.height) * box.width, picture.width);
        return Size{box.width, std::clamp(height, 1, box.height)};
    }
    const std::int32_t width =
        rounded_quotient(std::int64_t(picture.width) * box.height, picture.height);
    return Size{std::clamp(width, 1, box.width), box.height};
}

Size shrink_into(Size picture, Size box) {
    if (picture.width <= box.width && picture.height <= box.height) return picture;
    return fit_into(picture, box);
}

Rect centred_in(Size size, Size box) {
    const std::int32_t left = (box.width - size.width) / 2;
    const std::int32_t top = (box.height - size.height) / 2;
    return Rect{left, top, left + size.width, top + size.height};
}

int jpeg_shrink_for(Size source, Size target) {
    for (const int shrink : {8, 4, 2}) {
        // The image library rounds a shrunk side down, and stops the program on a side of 0.
        const std::int32_t width = source.width / shrink;
        const std::int32_t height = source.height / shrink;
        if (width >= target.width && height >= target.height) return shrink;
    }
    return 1;
}

int webp_shrink_for(Size source, Size target) {
    return std::max(1, std::min(source.width / target.width, source.height / target.height));
}

}  // namespace vb::scene_import
