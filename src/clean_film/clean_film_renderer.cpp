#include "clean_film/clean_film_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <future>
#include <vector>

#include "clean_film/background_cover.h"
#include "clean_film/clean_film_view.h"
#include "clean_film/layer_rows.h"
#include "clean_film/layer_texture.h"
#include "platform/app_error.h"
#include "platform/work_thread.h"

namespace vb {

namespace {

constexpr std::int32_t kTextureWidth = LayerTexture::kWidth;
constexpr std::int32_t kTextureHeight = LayerTexture::kHeight;

// One layer of the frame being drawn: its texture, the output columns and rows it may cover, and
// where each of those columns falls in the texture.
struct LayerFrame {
    const LayerTexture* texture = nullptr;
    std::int32_t x_begin = 0, x_end = 0;
    std::int32_t y_begin = 0, y_end = 0;
    // Output row y covers texture rows from v_top + y v_step to v_top + (y + 1) v_step.
    double v_top = 0;
    double v_step = 1;
    // Texels per output pixel across and down. With texels of at least a pixel each way the cover
    // follows the marks' smoothed edge (edge_cover), else the share of the footprint marked.
    float x_scale = 1, y_scale = 1;
    bool edge = false;
    std::vector<std::int32_t> tap, cover_from, cover_to;
    std::vector<float> tap_weight, from_part, to_part, inv_width;

    bool covers_row(std::int32_t y) const { return x_begin < x_end && y >= y_begin && y < y_end; }
    std::int32_t columns() const { return x_end - x_begin; }
    ColumnTaps taps() const {
        return ColumnTaps{tap.data(),      tap_weight.data(), cover_from.data(), from_part.data(),
                          cover_to.data(), to_part.data(),    inv_width.data()};
    }
};

std::int32_t floor_within(double v, std::int32_t low, std::int32_t high) {
    if (!(v > low)) return low;
    if (!(v < high)) return high;
    return static_cast<std::int32_t>(std::floor(v));
}

std::int32_t ceil_within(double v, std::int32_t low, std::int32_t high) {
    if (!(v > low)) return low;
    if (!(v < high)) return high;
    return static_cast<std::int32_t>(std::ceil(v));
}

// Places `layer` for a frame: which output columns and rows it may cover, and per column its
// bilinear pair and its footprint in the texture.
void place_layer(LayerFrame& layer, const LayerTexture& texture, const LayerSpan& span,
                 const OutputView& view, std::int32_t width, std::int32_t height) {
    layer.texture = &texture;
    layer.x_begin = layer.x_end = layer.y_begin = layer.y_end = 0;
    const double step = span.column_step();
    // A panel seen exactly edge-on covers no area.
    if (texture.empty() || std::fabs(step) < 1e-9) return;

    const auto output_x = [&](double u) { return (span.window_x(u) - view.left) * view.scale; };
    const double x_a = output_x(texture.first_column());
    const double x_b = output_x(texture.last_column() + 1);
    layer.x_begin = floor_within(std::min(x_a, x_b), 0, width);
    layer.x_end = ceil_within(std::max(x_a, x_b), 0, width);

    layer.v_step = 1 / view.scale;
    layer.x_scale = static_cast<float>(std::fabs(1 / (view.scale * step)));
    layer.y_scale = static_cast<float>(layer.v_step);
    layer.edge = layer.x_scale <= 1 && layer.y_scale <= 1;
    layer.v_top = view.top - span.YBase - span.SwayY;
    layer.y_begin = floor_within((texture.first_row() - layer.v_top) / layer.v_step, 0, height);
    layer.y_end = ceil_within((texture.last_row() + 1 - layer.v_top) / layer.v_step, 0, height);

    const std::size_t n = std::size_t(std::max(0, layer.columns()));
    layer.tap.resize(n);
    layer.tap_weight.resize(n);
    layer.cover_from.resize(n);
    layer.from_part.resize(n);
    layer.cover_to.resize(n);
    layer.to_part.resize(n);
    layer.inv_width.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        const std::int32_t x = layer.x_begin + std::int32_t(k);
        double u0 = span.picture_u(view.left + x / view.scale);
        double u1 = span.picture_u(view.left + (x + 1) / view.scale);
        if (u0 > u1) std::swap(u0, u1);
        // The bilinear pair around the centre: texel i's centre is at i + 0.5.
        const double t = (u0 + u1) / 2 - 0.5;
        std::int32_t tap = floor_within(t, 0, kTextureWidth - 2);
        double weight = std::clamp(t - tap, 0.0, 1.0);
        layer.tap[k] = tap;
        layer.tap_weight[k] = static_cast<float>(weight);
        // The footprint, held to the texture: nothing is marked beyond it.
        layer.inv_width[k] = static_cast<float>(1 / (u1 - u0));
        const auto edge = [](double u, std::int32_t& texel, float& part) {
            u = std::clamp(u, 0.0, double(kTextureWidth));
            texel = floor_within(u, 0, kTextureWidth - 1);
            part = static_cast<float>(u - texel);
        };
        edge(u0, layer.cover_from[k], layer.from_part[k]);
        edge(u1, layer.cover_to[k], layer.to_part[k]);
    }
}

// A layer's texture rows resampled to the output columns, the last few kept: the rows an output
// row needs follow those of the row above.
class RowCache {
  public:
    void size_for(std::int32_t slots, std::int32_t width) {
        slots_ = slots;
        width_ = width;
        data_.assign(std::size_t(slots) * kPlanes * std::size_t(width), 0.0f);
        row_in_slot_.assign(std::size_t(slots), -1);
    }
    void forget() { std::fill(row_in_slot_.begin(), row_in_slot_.end(), -1); }

    // Red, green, blue, the cover (or the filtered marks) and the marks' slope.
    static constexpr std::size_t kPlanes = 5;

    // The red plane of texture row j; the other planes follow, each width() apart.
    const float* row(const LayerFrame& layer, std::int32_t j) {
        const std::size_t slot = std::size_t(j % slots_);
        float* planes = data_.data() + slot * kPlanes * std::size_t(width_);
        if (row_in_slot_[slot] != j) {
            const LayerTexture& t = *layer.texture;
            const bool has_marks = j >= t.first_row() && j <= t.last_row();
            const std::int32_t n = layer.columns();
            resample_layer_row(layer.taps(), t.colors(j), has_marks ? t.marked(j) : nullptr,
                               t.marked_before(j), layer.edge, planes, planes + width_,
                               planes + 2 * width_, planes + 3 * width_, planes + 4 * width_, n);
            row_in_slot_[slot] = j;
        }
        return planes;
    }
    std::int32_t width() const { return width_; }

  private:
    std::int32_t slots_ = 1;
    std::int32_t width_ = 0;
    std::vector<float> data_;
    std::vector<std::int32_t> row_in_slot_;
};

// What one thread draws with: a cache per layer and the channels of the row being drawn.
struct Workspace {
    std::array<RowCache, 2> caches;
    std::array<std::vector<float>, 2> alpha;
};

}  // namespace

struct CleanFilmRenderer::Impl {
    CleanFilmOptions options;
    std::int32_t frames = 1;
    OutputView view;
    MotionAmplitudes amplitudes;
    // Layer 1's rightward and other picture, then layer 2's.
    LayerTexture first_front, first_back, second_front, second_back;
    Picture background;
    Picture trail;                      // the frame so far, with trail
    std::int32_t next_trail_index = 0;  // the frame the trail is ready for
    std::array<LayerFrame, 2> layers;
    std::array<Workspace, 2> workspaces;
    WorkThread helper;

    Impl(const CleanFilmScene& scene, const CleanFilmOptions& o)
        : options(o),
          frames(clean_film_frame_count(o)),
          view(output_view(o.width, o.height)),
          amplitudes(scene.amplitudes),
          first_front(scene.secondary, scene.first_figure),
          first_back(scene.secondary, scene.back),
          second_front(scene.primary, scene.second_figure),
          second_back(scene.primary, scene.back),
          background(cover_with_background(scene.background, o.width, o.height)) {
        // An output row needs the texture rows its footprint spans and a bilinear pair: the
        // cache holds at least that many.
        // Rows from floor(v0) - 1 to floor(v1) + 1 for a footprint from v0 to v1.
        const std::int32_t needed = std::int32_t(std::ceil(1 / view.scale)) + 3;
        std::int32_t slots = 4;
        while (slots < needed && slots < 1024) slots *= 2;
        for (Workspace& w : workspaces) {
            for (RowCache& cache : w.caches) cache.size_for(slots, o.width);
            for (std::vector<float>& alpha : w.alpha) alpha.resize(std::size_t(o.width));
        }
        for (LayerFrame& layer : layers) {
            for (auto* v : {&layer.tap, &layer.cover_from, &layer.cover_to})
                v->reserve(std::size_t(o.width));
            for (auto* v : {&layer.tap_weight, &layer.from_part, &layer.to_part, &layer.inv_width})
                v->reserve(std::size_t(o.width));
        }
    }

    void place(double film_frame) {
        const FramePlacement placement = placement_at(film_frame, amplitudes);
        const LayerSpan first = first_layer_span(placement);
        const LayerSpan second = second_layer_span(placement);
        place_layer(layers[0], first.rightward() ? first_front : first_back, first, view,
                    options.width, options.height);
        place_layer(layers[1], second.rightward() ? second_front : second_back, second, view,
                    options.width, options.height);
    }

    // The placed layers over output row y: what `source` holds goes into `out` with the layers
    // over it (`out` may be `source`).
    void draw_row(std::int32_t y, const Color* source, Color* out, Workspace& w) {
        std::array<LayerRun, 2> runs{};
        std::array<bool, 2> on{};
        for (std::size_t l = 0; l < layers.size(); ++l) {
            const LayerFrame& layer = layers[l];
            on[l] = layer.covers_row(y);
            if (!on[l]) continue;
            RowCache& cache = w.caches[l];
            const LayerTexture& t = *layer.texture;
            const std::int32_t n = layer.columns();
            const std::int32_t plane = cache.width();

            // The footprint's texture rows, which weigh the share of the footprint they hold in
            // the cover of small texels; only rows with marks cover anything.
            const double v0 = layer.v_top + y * layer.v_step;
            const double v1 = v0 + layer.v_step;
            const std::int32_t r_from =
                std::max(floor_within(v0, -1, kTextureHeight), t.first_row());
            const std::int32_t r_to =
                std::min(ceil_within(v1, -1, kTextureHeight) - 1, t.last_row());
            float* alpha = w.alpha[l].data();
            // The bilinear pair of rows around the footprint's centre.
            const double t_row = (v0 + v1) / 2 - 0.5;
            const std::int32_t upper = floor_within(t_row, 0, kTextureHeight - 2);
            const float row_weight = static_cast<float>(std::clamp(t_row - upper, 0.0, 1.0));
            if (layer.edge) {
                const float* a = cache.row(layer, upper);
                const float* b = cache.row(layer, upper + 1);
                edge_cover(alpha, a + 3 * plane, a + 4 * plane, b + 3 * plane, b + 4 * plane,
                           row_weight, layer.x_scale, layer.y_scale, n);
            } else {
                std::fill(alpha, alpha + n, 0.0f);
                for (std::int32_t r = r_from; r <= r_to; ++r) {
                    const double share =
                        (std::min(v1, r + 1.0) - std::max(v0, double(r))) * view.scale;
                    if (share > 0)
                        add_cover(alpha, cache.row(layer, r) + 3 * plane, static_cast<float>(share),
                                  n);
                }
            }
            runs[l].upper = cache.row(layer, upper);
            runs[l].lower = cache.row(layer, upper + 1);
            runs[l].plane = plane;
            runs[l].row_weight = row_weight;
            runs[l].alpha = alpha;
        }

        // The row in runs, each with the layers over all of it: a layer's columns are one run.
        std::array<std::int32_t, 6> cuts{0, options.width};
        std::size_t cut_count = 2;
        for (std::size_t l = 0; l < layers.size(); ++l)
            if (on[l]) {
                cuts[cut_count++] = layers[l].x_begin;
                cuts[cut_count++] = layers[l].x_end;
            }
        std::sort(cuts.begin(), cuts.begin() + std::ptrdiff_t(cut_count));
        for (std::size_t c = 0; c + 1 < cut_count; ++c) {
            const std::int32_t from = cuts[c], to = cuts[c + 1];
            if (from >= to) continue;
            std::array<LayerRun, 2> over{};
            std::int32_t count = 0;
            for (std::size_t l = 0; l < layers.size(); ++l) {
                if (!on[l] || from < layers[l].x_begin || to > layers[l].x_end) continue;
                // The layer's planes start at its first column.
                const std::int32_t at = from - layers[l].x_begin;
                over[std::size_t(count)] =
                    LayerRun{runs[l].upper + at, runs[l].lower + at, runs[l].plane,
                             runs[l].row_weight, runs[l].alpha + at};
                ++count;
            }
            composite_row(source + from, out + from, over.data(), count, to - from);
        }
    }

    // Rows `from` to `to` of a frame: with `over` the layers go over what `over` holds and the
    // result is copied into `frame` too; without, over the background straight into `frame`.
    void draw_rows(std::int32_t from, std::int32_t to, Picture* over, Picture& frame,
                   Workspace& w) {
        for (RowCache& cache : w.caches) cache.forget();
        const std::size_t bytes = std::size_t(options.width) * sizeof(Color);
        for (std::int32_t y = from; y < to; ++y) {
            if (over != nullptr) {
                draw_row(y, over->row(y), over->row(y), w);
                std::memcpy(frame.row(y), over->row(y), bytes);
            } else {
                draw_row(y, background.row(y), frame.row(y), w);
            }
        }
    }

    // The row where the two threads' shares meet: as much layer work above as below.
    std::int32_t split_row() const {
        const std::int32_t height = options.height;
        std::vector<double> cost(std::size_t(height), options.width / 16.0);
        for (const LayerFrame& layer : layers)
            for (std::int32_t y = layer.y_begin; y < layer.y_end && layer.x_begin < layer.x_end;
                 ++y)
                cost[std::size_t(y)] += layer.columns();
        double total = 0;
        for (double c : cost) total += c;
        double sum = 0;
        for (std::int32_t y = 0; y < height; ++y) {
            sum += cost[std::size_t(y)];
            if (sum >= total / 2) return y + 1;
        }
        return height;
    }

    void draw_frame(double film_frame, Picture* over, Picture& frame) {
        if (frame.width() != options.width || frame.height() != options.height)
            frame = Picture::unset(options.width, options.height);
        place(film_frame);
        const std::int32_t split = split_row();
        std::promise<void> done;
        std::future<void> lower_done = done.get_future();
        helper.hand_over([&] {
            draw_rows(split, options.height, over, frame, workspaces[1]);
            done.set_value();
        });
        draw_rows(0, split, over, frame, workspaces[0]);
        lower_done.wait();
    }
};

CleanFilmRenderer::CleanFilmRenderer(const CleanFilmScene& scene, const CleanFilmOptions& options) {
    const std::string problem = clean_film_options_problem(options, SideRule::kAny);
    if (!problem.empty()) throw AppError(problem);
    impl_ = std::make_unique<Impl>(scene, options);
}

CleanFilmRenderer::~CleanFilmRenderer() = default;

std::int32_t CleanFilmRenderer::width() const { return impl_->options.width; }
std::int32_t CleanFilmRenderer::height() const { return impl_->options.height; }
std::int32_t CleanFilmRenderer::frame_count() const { return impl_->frames; }

void CleanFilmRenderer::render(std::int32_t index, Picture& frame) {
    Impl& m = *impl_;
    if (index < 0 || index >= m.frames)
        throw AppError("frame " + std::to_string(index) + " is not in the film's " +
                       std::to_string(m.frames) + " frames");
    if (!m.options.trail) {
        m.draw_frame(clean_film_time(index, m.frames), nullptr, frame);
        return;
    }
    // Frame 0 begins afresh; a frame asked out of order needs the ones before it again.
    if (index == 0 || index != m.next_trail_index) {
        m.trail = m.background;
        m.next_trail_index = 0;
    }
    Picture scratch;
    while (m.next_trail_index < index) {
        m.draw_frame(clean_film_time(m.next_trail_index, m.frames), &m.trail, scratch);
        ++m.next_trail_index;
    }
    m.draw_frame(clean_film_time(index, m.frames), &m.trail, frame);
    m.next_trail_index = index + 1;
}

void CleanFilmRenderer::render_at(double film_frame, Picture& frame) {
    impl_->draw_frame(film_frame, nullptr, frame);
}

}  // namespace vb
