/*
 * Makes the small pictures of the dialog: a file is loaded with the fit its use calls for,
 * flattened onto a grey, then averaged down into the box. Flattening comes first because the
 * averaging sums red, green and blue only.
 */
#include "shell/new_scene_dialog/picture_preview.h"

#include <algorithm>
#include <cstdint>

#include "scene_import/cutout.h"
#include "scene_import/picture_loading.h"

namespace vb {

namespace {

// The border the scene maker puts around a figure when no key colour is given.
constexpr Color kBorder = rgb(128, 128, 128);

}  // namespace

Picture shrink_by_averaging(const Picture& picture, scene_import::Size box) {
    if (picture.empty()) return {};
    const scene_import::Size size =
        scene_import::shrink_into({picture.width(), picture.height()}, box);
    Picture small = Picture::unset(size.width, size.height);
    for (std::int32_t y = 0; y < size.height; ++y) {
        // Neighbouring blocks share their edge, so no source row is skipped or counted twice: 10
        // rows into 4 give 0-2, 2-5, 5-7 and 7-10, ends excluded. The product is 64-bit so that it
        // cannot overflow on tall pictures.
        const std::int32_t top = std::int32_t(std::int64_t(y) * picture.height() / size.height);
        // At least one row, and likewise one column below, so the pixel count n is never zero.
        const std::int32_t bottom = std::max<std::int32_t>(
            top + 1, std::int32_t(std::int64_t(y + 1) * picture.height() / size.height));
        for (std::int32_t x = 0; x < size.width; ++x) {
            const std::int32_t left = std::int32_t(std::int64_t(x) * picture.width() / size.width);
            const std::int32_t right = std::max<std::int32_t>(
                left + 1, std::int32_t(std::int64_t(x + 1) * picture.width() / size.width));
            std::int64_t r = 0, g = 0, b = 0;
            for (std::int32_t sy = top; sy < bottom; ++sy)
                for (std::int32_t sx = left; sx < right; ++sx) {
                    const Color c = picture.pixel(sx, sy);
                    r += red_of(c);
                    g += green_of(c);
                    b += blue_of(c);
                }
            const std::int64_t n = std::int64_t(right - left) * (bottom - top);
            // Adding n / 2 rounds to the nearest value: a sum of 5 over 2 pixels gives 3, not 2.
            small.set_pixel(x, y,
                            rgb(unsigned((r + n / 2) / n), unsigned((g + n / 2) / n),
                                unsigned((b + n / 2) / n)));
        }
    }
    return small;
}

Picture picture_preview(const std::string& file, bool figure, scene_import::Size box) {
    using namespace vb::scene_import;
    const LoadedPicture loaded = load_picture(file, figure ? Fit::kFigure : Fit::kBackground);
    return shrink_by_averaging(flatten_onto(loaded.picture, kBorder), box);
}

}  // namespace vb
