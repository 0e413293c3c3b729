/*
 * Computes a clean film frame by direct evaluation, as the yardstick for the fast renderer.
 * reference_frame builds a ReferenceTexture for the front and back picture of both layers, then
 * takes each output pixel from the background through the first layer to the second. The pixel's
 * square is carried back through the view, the sway and the projection into texel coordinates,
 * where the marks give its cover and the filled-in colours its colour. Values stay unrounded
 * doubles until the pixel is stored, so the blending adds no rounding of its own.
 */
#pragma once

// The clean film computed the plain way, pixel by pixel in doubles, from its definition: what the
// renderer's tables, caches, threads and floats must give within one level.
#include <algorithm>
#include <cmath>
#include <vector>

#include "clean_film/clean_film_scene.h"
#include "film/film.h"
#include "film/projection.h"
#include "masks/mask_grid.h"
#include "platform/color.h"
#include "platform/picture.h"

namespace vb::clean_film_test {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

// Channels keep the 0 to 255 range of the stored levels, so a blended result needs no rescaling
// before it is rounded.
inline Rgb channels(Color c) {
    return Rgb{double(red_of(c)), double(green_of(c)), double(blue_of(c))};
}

// A layer's picture and marks as 737 x 534 texels, unmarked texels near the marks taking their
// marked neighbours' mean colour, ring after ring, three rings.
struct ReferenceTexture {
    // Texel (i, j) is at j * 737 + i in these arrays. A texel with no picture pixel starts black
    // and unknown, and may still take a colour from its neighbours.
    std::vector<Color> color = std::vector<Color>(737 * 534, clBlack);
    std::vector<int> known = std::vector<int>(737 * 534, 0);
    bool marked(int i, int j) const { return known_marked[std::size_t(j) * 737 + i]; }
    // Kept apart from known, which grows with each ring: the added texels lend colour to the
    // blending at an edge but must not widen the layer's shape.
    std::vector<bool> known_marked = std::vector<bool>(737 * 534, false);
    Color at(int i, int j) const { return color[std::size_t(j) * 737 + i]; }

    ReferenceTexture(const MaskGrid& mask, const Picture& picture) {
        for (int j = 0; j < 534; ++j)
            for (int i = 0; i < 737; ++i) {
                // A marked cell beyond the picture stays unmarked, so a back picture of 600 x 500
                // leaves the layer open from column 600 and row 500 on.
                if (!picture.contains(i, j)) continue;
                color[std::size_t(j) * 737 + i] = picture.pixel(i, j);
                // Column 736 and row 533 never count as marked, and neither does a cell of another
                // value, such as 2. The range is tested before the cell is read.
                if (i >= 1 && i <= 735 && j >= 1 && j <= 532 && mask.cell(i, j) == 1) {
                    known[std::size_t(j) * 737 + i] = 1;
                    known_marked[std::size_t(j) * 737 + i] = true;
                }
            }
        for (int ring = 0; ring < 3; ++ring) {
            // The ring is written to copies, so it grows by one texel. Written in place, a colour
            // found early in the scan would run on across the grid in the same pass.
            std::vector<int> next = known;
            std::vector<Color> next_color = color;
            for (int j = 0; j < 534; ++j)
                for (int i = 0; i < 737; ++i) {
                    if (known[std::size_t(j) * 737 + i]) continue;
                    unsigned sum[3] = {0, 0, 0}, n = 0;
                    for (int dj = -1; dj <= 1; ++dj)
                        for (int di = -1; di <= 1; ++di) {
                            const int ni = i + di, nj = j + dj;
                            if (ni < 0 || nj < 0 || ni >= 737 || nj >= 534) continue;
                            if (!known[std::size_t(nj) * 737 + ni]) continue;
                            const Color c = color[std::size_t(nj) * 737 + ni];
                            sum[0] += red_of(c);
                            sum[1] += green_of(c);
                            sum[2] += blue_of(c);
                            ++n;
                        }
                    if (n == 0) continue;
                    // Rounds halves up: a sum of 5 over 2 neighbours gives 3.
                    const auto mean = [n](unsigned s) {
                        return unsigned(std::floor(double(s) / n + 0.5));
                    };
                    next_color[std::size_t(j) * 737 + i] =
                        rgb(mean(sum[0]), mean(sum[1]), mean(sum[2]));
                    next[std::size_t(j) * 737 + i] = 1;
                }
            known = next;
            color = next_color;
        }
    }
};

// The background scaled to cover the frame, centred, each pixel a tent-weighted mean reaching
// max(1, 1 / scale) picture pixels.
inline Rgb reference_background(const Picture& background, int width, int height, int x, int y) {
    if (background.empty()) return channels(rgb(24, 24, 30));
    // The larger ratio leaves no bare border. A 100 x 50 picture in a 640 x 360 frame has ratios
    // 6.4 and 7.2; 7.2 fills the height and shows about 89 of the 100 columns.
    const double scale =
        std::max(double(width) / background.width(), double(height) / background.height());
    const double reach = std::max(1.0, 1.0 / scale);
    const double cx = (x + 0.5 - width / 2.0) / scale + background.width() / 2.0;
    const double cy = (y + 0.5 - height / 2.0) / scale + background.height() / 2.0;
    Rgb sum;
    double total = 0;
    for (int j = 0; j < background.height(); ++j) {
        const double wy = std::max(0.0, 1 - std::fabs(j + 0.5 - cy) / reach);
        if (wy == 0) continue;
        for (int i = 0; i < background.width(); ++i) {
            const double w = wy * std::max(0.0, 1 - std::fabs(i + 0.5 - cx) / reach);
            if (w == 0) continue;
            const Rgb c = channels(background.pixel(i, j));
            sum.r += w * c.r;
            sum.g += w * c.g;
            sum.b += w * c.b;
            total += w;
        }
    }
    // Near the picture's border part of the tent falls outside it, so the sum is divided by the
    // weight really gathered; otherwise the border would darken.
    return Rgb{sum.r / total, sum.g / total, sum.b / total};
}

// Length shared by two intervals, 0 when they are apart: 10.4 to 12.1 and 12 to 13 share 0.1.
inline double overlap(double a0, double a1, double b0, double b1) {
    return std::max(0.0, std::min(a1, b1) - std::max(a0, b0));
}

// The frame at film time f, every pixel on its own.
inline Picture reference_frame(const CleanFilmScene& scene, int width, int height, double f) {
    // The first layer takes its marks from the secondary mask and the second layer from the
    // primary one; both share the back picture.
    const ReferenceTexture first_front(scene.secondary, scene.first_figure);
    const ReferenceTexture first_back(scene.secondary, scene.back);
    const ReferenceTexture second_front(scene.primary, scene.second_figure);
    const ReferenceTexture second_back(scene.primary, scene.back);

    // The smaller ratio keeps the whole 696 x 480 window in view, centred on (348, 240). At 1280 x
    // 720 the scale is 1.5, so left is about -78.7 and top is 0.
    const double s = std::min(height / 480.0, width / 696.0);
    const double left = 348 - width / (2 * s), top = 240 - height / (2 * s);
    const CameraPose pose = CameraPoseForAngle(f * 7.2);
    const PanelGeometry panel;
    const ScreenPosition base_left = ProjectPointUnrounded(panel.BaseLeft(), pose);
    const ScreenPosition top_right = ProjectPointUnrounded(panel.TopRight(), pose);
    const Sway sway = sway_at(f, scene.amplitudes);

    struct Layer {
        double XStart, XEnd;
        const ReferenceTexture* texture;
    };
    // The layers run in opposite directions between the same two corners. The one running
    // rightwards shows its front picture, the other the back, and the second is blended over the
    // first.
    const Layer layers[2] = {
        {base_left.x, top_right.x, top_right.x > base_left.x ? &first_front : &first_back},
        {top_right.x, base_left.x, base_left.x > top_right.x ? &second_front : &second_back}};

    Picture out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Rgb c = reference_background(scene.background, width, height, x, y);
            for (const Layer& layer : layers) {
                // Output of one texel in window pixels, negative when the layer is mirrored. It
                // puts the centre of texel 1 at XStart + 0.5 and that of texel 735 at XEnd - 0.5:
                // from 100 to 835 it is exactly 1.
                const double b = (layer.XEnd - layer.XStart - 1) / 734;
                const auto u_of = [&](double wx) {
                    return 1.5 + (wx - layer.XStart - 0.5 - sway.x) / b;
                };
                double u0 = u_of(left + x / s), u1 = u_of(left + (x + 1) / s);
                // A mirrored layer gives the pixel's sides in reverse order, while the widths and
                // overlaps below need u0 <= u1.
                if (u0 > u1) std::swap(u0, u1);
                const double v0 = top + y / s - base_left.y - sway.y;
                const double v1 = top + (y + 1) / s - base_left.y - sway.y;
                // Texel centres lie at halves, hence the 0.5. A pixel from u 10 to 10.5 has its
                // middle at 10.25, so tx is 9.75: texel 9 with a quarter of the weight and texel
                // 10 with the rest. The clamps keep ix + 1 and iy + 1 inside the grid.
                const double tx = (u0 + u1) / 2 - 0.5, ty = (v0 + v1) / 2 - 0.5;
                const int ix = std::clamp(int(std::floor(tx)), 0, 735);
                const int iy = std::clamp(int(std::floor(ty)), 0, 532);
                const double fx = std::clamp(tx - ix, 0.0, 1.0), fy = std::clamp(ty - iy, 0.0, 1.0);
                const ReferenceTexture& t = *layer.texture;
                double alpha = 0;
                const double x_scale = u1 - u0, y_scale = v1 - v0;
                if (x_scale <= 1 && y_scale <= 1) {
                    // Texels of a pixel or more: the edge where the bilinear marks are 1/2.
                    const double m00 = t.marked(ix, iy), m10 = t.marked(ix + 1, iy);
                    const double m01 = t.marked(ix, iy + 1), m11 = t.marked(ix + 1, iy + 1);
                    const double upper = m00 * (1 - fx) + m10 * fx,
                                 lower = m01 * (1 - fx) + m11 * fx;
                    const double m = upper * (1 - fy) + lower * fy;
                    const double across = ((m10 - m00) * (1 - fy) + (m11 - m01) * fy) * x_scale;
                    const double down = (lower - upper) * y_scale;
                    const double steep = std::sqrt(across * across + down * down);
                    // Dividing by the change of the marks across one pixel makes the edge about a
                    // pixel wide at any enlargement. Across an upright edge with half a texel to
                    // the pixel, steep is 0.5, and m = 0.6 gives 0.5 + 0.1 / 0.5 = 0.7. Where the
                    // marks are flat there is no slope to divide by, and m alone decides.
                    alpha = steep > 0 ? std::clamp(0.5 + (m - 0.5) / steep, 0.0, 1.0)
                                      : (m > 0.5 ? 1.0 : (m < 0.5 ? 0.0 : 0.5));
                } else {
                    // Smaller texels: the share of the footprint over marked ones.
                    double covered = 0;
                    for (int j = std::max(1, int(std::floor(v0)));
                         j <= std::min(532, int(std::floor(v1))); ++j)
                        for (int i = std::max(1, int(std::floor(u0)));
                             i <= std::min(735, int(std::floor(u1))); ++i)
                            if (t.marked(i, j))
                                covered += overlap(u0, u1, i, i + 1) * overlap(v0, v1, j, j + 1);
                    // A footprint from u 10 to 12.5 with texels 10 and 11 marked and 12 not, in
                    // fully marked rows, gives 2 / 2.5 = 0.8.
                    alpha = covered / ((u1 - u0) * (v1 - v0));
                }
                if (alpha == 0) continue;
                const Rgb p00 = channels(t.at(ix, iy)), p10 = channels(t.at(ix + 1, iy));
                const Rgb p01 = channels(t.at(ix, iy + 1)), p11 = channels(t.at(ix + 1, iy + 1));
                const auto mix = [&](double a00, double a10, double a01, double a11) {
                    return (a00 * (1 - fx) + a10 * fx) * (1 - fy) +
                           (a01 * (1 - fx) + a11 * fx) * fy;
                };
                const Rgb lc{mix(p00.r, p10.r, p01.r, p11.r), mix(p00.g, p10.g, p01.g, p11.g),
                             mix(p00.b, p10.b, p01.b, p11.b)};
                c.r += (lc.r - c.r) * alpha;
                c.g += (lc.g - c.g) * alpha;
                c.b += (lc.b - c.b) * alpha;
            }
            // The one rounding of the blended colour, halves up, held to what a channel can store.
            const auto level = [](double v) {
                return unsigned(std::clamp(std::floor(v + 0.5), 0.0, 255.0));
            };
            out.set_pixel(x, y, rgb(level(c.r), level(c.g), level(c.b)));
        }
    return out;
}

}  // namespace vb::clean_film_test
