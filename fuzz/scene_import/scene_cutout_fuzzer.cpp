// The scene maker's work on a picture's decoded pixels against a plain transcription of its rules,
// pixel by pixel and cell by cell: the picture flattened onto the border (the figure's pixels,
// alpha from 128, keep their colours; the others take the border's), the mask from the alpha and
// the one from a key colour (cell (x, y) is pixel (x, y), none beyond the picture), the marked
// cells and the transparency within an area. Then the fitting sums on sizes up to the largest
// picture: a fitted size lies within its box and fills it one way, proportions kept to the pixel; a
// picture centred in a box lies inside it; a shrink while decoding never leaves less than the
// target. Anything else, or a sanitizer report, is a finding.
//
// The input: 2 bytes of the picture's size (up to 224 x 224, or within 16 of the masks' 736 x 533),
// 3 of the border's colour, 3 of the key's and 1 of the tolerance, 8 of an area, 8 of two sizes for
// the sums; the rest are the pixels' bytes, repeated to fill the picture.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "scene_import/cutout.h"
#include "scene_import/fitting.h"

namespace {

using namespace vb;
using namespace vb::scene_import;

void check(bool condition) {
    if (!condition) std::abort();
}

class Input {
  public:
    explicit Input(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::uint8_t byte() { return at_ < bytes_.size() ? bytes_[at_++] : 0; }
    unsigned word() { return byte() | unsigned(byte()) << 8; }
    std::span<const std::uint8_t> rest() const {
        return bytes_.subspan(std::min(at_, bytes_.size()));
    }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

void check_fitting(Size picture, Size box) {
    const Size fitted = fit_into(picture, box);
    check(fitted.width >= 1 && fitted.height >= 1);
    check(fitted.width <= box.width && fitted.height <= box.height);
    check(fitted.width == box.width || fitted.height == box.height);
    // The other side is the proportional one rounded, unless that is less than one pixel.
    const double exact_height = double(picture.height) * fitted.width / picture.width;
    const double exact_width = double(picture.width) * fitted.height / picture.height;
    if (fitted.width == box.width && fitted.height < box.height)
        check(std::abs(fitted.height - exact_height) <= 0.5 || fitted.height == 1);
    if (fitted.height == box.height && fitted.width < box.width)
        check(std::abs(fitted.width - exact_width) <= 0.5 || fitted.width == 1);

    const Size shrunk = shrink_into(picture, box);
    if (picture.width <= box.width && picture.height <= box.height)
        check(shrunk == picture);
    else
        check(shrunk == fitted);

    const Rect place = centred_in(fitted, box);
    check(place.left >= 0 && place.top >= 0 && place.right <= box.width &&
          place.bottom <= box.height);
    check(place.width() == fitted.width && place.height() == fitted.height);

    const int jpeg = jpeg_shrink_for(picture, fitted);
    check(jpeg == 1 || jpeg == 2 || jpeg == 4 || jpeg == 8);
    if (jpeg > 1)
        check(picture.width / jpeg >= fitted.width && picture.height / jpeg >= fitted.height);
    const int webp = webp_shrink_for(picture, fitted);
    check(webp >= 1);
    if (webp > 1)
        check(picture.width / webp >= fitted.width && picture.height / webp >= fitted.height);
    check(picture.width / (webp + 1) < fitted.width || picture.height / (webp + 1) < fitted.height);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input input({data, size});
    // Mostly small pictures, which keep a run fast; the rest around the grid's edges.
    const auto side = [&](std::int32_t edge) {
        const std::int32_t b = input.byte();
        return b < 224 ? b + 1 : edge + (b - 240);
    };
    const Size size_of_picture{side(MaskGrid::kWidth), side(MaskGrid::kHeight)};
    const Color border = rgb(input.byte(), input.byte(), input.byte());
    const Color key = rgb(input.byte(), input.byte(), input.byte());
    const int tolerance = input.byte();
    const auto coordinate = [&](std::int32_t limit) {
        return std::int32_t(input.word() % (limit + 1));
    };
    std::int32_t left = coordinate(size_of_picture.width),
                 right = coordinate(size_of_picture.width);
    std::int32_t top = coordinate(size_of_picture.height),
                 bottom = coordinate(size_of_picture.height);
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    const Rect area{left, top, right, bottom};
    const Size sum_picture{std::int32_t(1 + input.word() % 16384),
                           std::int32_t(1 + input.word() % 16384)};
    const Size sum_box{std::int32_t(1 + input.word() % 4096),
                       std::int32_t(1 + input.word() % 4096)};

    RgbaPicture picture = RgbaPicture::unset(size_of_picture);
    const std::span<const std::uint8_t> pixels = input.rest();
    for (std::size_t i = 0; i < picture.bytes().size(); ++i)
        picture.bytes()[i] = pixels.empty() ? 0 : pixels[i % pixels.size()];

    const Picture flat = flatten_onto(picture, border);
    check(flat.width() == picture.width() && flat.height() == picture.height());
    bool transparent = false;
    for (std::int32_t y = 0; y < picture.height(); ++y)
        for (std::int32_t x = 0; x < picture.width(); ++x) {
            const std::uint8_t* p = picture.pixel(x, y);
            check(flat.pixel(x, y) == (p[3] >= 128 ? rgb(p[0], p[1], p[2]) : border));
            if (area.contains(x, y) && p[3] < 255) transparent = true;
        }
    check(has_transparency(picture, area) == transparent);

    const MaskGrid by_alpha = mask_from_alpha(picture);
    const MaskGrid by_key = mask_from_key(flat, key, tolerance);
    // Cell by cell over the picture and one beyond it; further out, the counts show any cell
    // marked.
    std::int64_t alpha_cells = 0, key_cells = 0;
    for (std::int32_t x = 1; x <= std::min(MaskGrid::kWidth, picture.width() + 1); ++x)
        for (std::int32_t y = 1; y <= std::min(MaskGrid::kHeight, picture.height() + 1); ++y) {
            const bool inside = x < picture.width() && y < picture.height();
            const bool figure = inside && picture.alpha(x, y) >= 128;
            bool away = false;
            if (inside) {
                const Color c = flat.pixel(x, y);
                for (const int shift : {0, 8, 16})
                    away = away || std::abs(int((c >> shift) & 0xFF) - int((key >> shift) & 0xFF)) >
                                       tolerance;
            }
            check(by_alpha.cell(x, y) == (figure ? 1 : 0));
            check(by_key.cell(x, y) == (away ? 1 : 0));
            alpha_cells += figure;
            key_cells += away;
        }
    check(marked_cells(by_alpha) == alpha_cells);
    check(marked_cells(by_key) == key_cells);

    check_fitting(sum_picture, sum_box);
    check_fitting(sum_picture, kFigureSize);
    check_fitting(sum_picture, kLargestBackground);
    return 0;
}
