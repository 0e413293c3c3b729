/*
 * Resamples a picture to fill a frame, one axis at a time. The weights for all output columns and
 * rows are worked out once; each output row then blends the picture rows it needs into a single
 * float row, from which its pixels are mixed. Values are rounded to whole colour levels only after
 * both passes, so the error of rounding isn't added twice.
 */
#include "clean_film/background_cover.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vb {

namespace {

// The picture pixels one output position takes, with their weights summing to 1.
struct Taps {
    // weights[i] belongs to picture pixel first + i, so the pixels taken are always consecutive.
    std::int32_t first = 0;
    std::vector<float> weights;
};

// Scale is output pixels per input pixel and must be above 0. With 4 outputs, 8 inputs and scale
// 0.5, reach is 2 and output 0 is centred on 1: pixels 0 to 3 weigh 0.75, 0.75, 0.25 and 0, which
// become 3/7, 3/7, 1/7 and 0.
std::vector<Taps> tent_taps(std::int32_t outputs, std::int32_t inputs, double scale) {
    const double reach = std::max(1.0, 1.0 / scale);
    std::vector<Taps> all(static_cast<std::size_t>(outputs));
    for (std::int32_t x = 0; x < outputs; ++x) {
        const double centre = (x + 0.5 - outputs / 2.0) / scale + inputs / 2.0;
        const std::int32_t from =
            std::max<std::int32_t>(0, static_cast<std::int32_t>(std::floor(centre - reach)));
        // Floor and ceil may take in a pixel too many at either end; the tent gives it weight 0.
        const std::int32_t to = std::min<std::int32_t>(
            inputs - 1, static_cast<std::int32_t>(std::ceil(centre + reach)));
        Taps& taps = all[std::size_t(x)];
        taps.first = from;
        double total = 0;
        std::vector<double> weights;
        for (std::int32_t k = from; k <= to; ++k) {
            const double w = std::max(0.0, 1.0 - std::fabs(k + 0.5 - centre) / reach);
            weights.push_back(w);
            total += w;
        }
        // A position within reach of no pixel centre (a picture of one pixel) takes the nearest.
        if (total == 0) {
            taps.first = std::clamp<std::int32_t>(static_cast<std::int32_t>(centre), 0, inputs - 1);
            taps.weights = {1.0f};
            continue;
        }
        for (double w : weights) taps.weights.push_back(static_cast<float>(w / total));
    }
    return all;
}

}  // namespace

Picture cover_with_background(const Picture& background, std::int32_t width, std::int32_t height) {
    if (background.empty()) return Picture(width, height, kCleanFilmPlainBackground);
    const std::int32_t bw = background.width(), bh = background.height();
    // The larger ratio fills both sides and the excess is cut equally at both ends. A 1000 x 500
    // picture in an 800 x 800 frame gets scale 1.6, so only its columns from 250 to 750 show.
    const double scale = std::max(double(width) / bw, double(height) / bh);
    const std::vector<Taps> columns = tent_taps(width, bw, scale);
    const std::vector<Taps> rows = tent_taps(height, bh, scale);

    Picture out = Picture::unset(width, height);
    // Three floats per picture column, reused for each output row and therefore cleared at the top
    // of the loop.
    std::vector<float> mixed(std::size_t(bw) * 3);
    for (std::int32_t y = 0; y < height; ++y) {
        // The picture's rows mixed into one, then its columns.
        std::fill(mixed.begin(), mixed.end(), 0.0f);
        const Taps& row_taps = rows[std::size_t(y)];
        for (std::size_t t = 0; t < row_taps.weights.size(); ++t) {
            const Color* source = background.row(row_taps.first + std::int32_t(t));
            const float w = row_taps.weights[t];
            for (std::int32_t k = 0; k < bw; ++k) {
                mixed[std::size_t(k) * 3] += w * float(red_of(source[k]));
                mixed[std::size_t(k) * 3 + 1] += w * float(green_of(source[k]));
                mixed[std::size_t(k) * 3 + 2] += w * float(blue_of(source[k]));
            }
        }
        Color* target = out.row(y);
        for (std::int32_t x = 0; x < width; ++x) {
            const Taps& taps = columns[std::size_t(x)];
            float r = 0, g = 0, b = 0;
            for (std::size_t t = 0; t < taps.weights.size(); ++t) {
                const std::size_t k = std::size_t(taps.first) + t;
                r += taps.weights[t] * mixed[k * 3];
                g += taps.weights[t] * mixed[k * 3 + 1];
                b += taps.weights[t] * mixed[k * 3 + 2];
            }
            const auto level = [](float v) {
                // Weights rounded to float may sum to slightly more than 1, so the clamp keeps the
                // level within a byte.
                return unsigned(std::clamp(std::lround(v), 0L, 255L));
            };
            target[x] = rgb(level(r), level(g), level(b));
        }
    }
    return out;
}

}  // namespace vb
