#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "platform/color.h"
#include "video/frame_source.h"

namespace vb::test_support {

// A film that shows in every frame what a video must keep: four quarters of plain colours (red,
// green, blue, white: a channel swapped or a colour range lost shows in them) and a black square
// across the middle that moves right by `step` pixels a frame (a frame out of order, repeated or
// dropped shows in it). `on_frame`, when set, hears of every frame before it is made.
class PatternFilm : public video::FrameSource {
  public:
    static constexpr Color kQuarters[4] = {rgb(220, 30, 30), rgb(30, 200, 40), rgb(40, 50, 210),
                                           rgb(240, 240, 240)};

    PatternFilm(std::int32_t width, std::int32_t height, std::int32_t frames, std::int32_t step = 4)
        : width_(width), height_(height), frames_(frames), step_(step) {}

    std::int32_t width() const override { return width_; }
    std::int32_t height() const override { return height_; }
    std::int32_t frame_count() const override { return frames_; }

    // The square's left column in frame `index`; it is square_side() wide, centred vertically.
    std::int32_t square_left(std::int32_t index) const { return index * step_; }
    std::int32_t square_side() const { return height_ / 4; }

    // The colour of the quarter that (x, y) lies in.
    Color quarter_color(std::int32_t x, std::int32_t y) const {
        return kQuarters[(y >= height_ / 2 ? 2 : 0) + (x >= width_ / 2 ? 1 : 0)];
    }

    void render(std::int32_t index, Picture& frame) override {
        if (on_frame) on_frame(index);
        ++frames_made;
        if (frame.width() != width_ || frame.height() != height_)
            frame = Picture::unset(width_, height_);
        const std::int32_t top = (height_ - square_side()) / 2;
        for (std::int32_t y = 0; y < height_; ++y) {
            Color* row = frame.row(y);
            for (std::int32_t x = 0; x < width_; ++x) {
                const bool in_square = y >= top && y < top + square_side() &&
                                       x >= square_left(index) &&
                                       x < square_left(index) + square_side();
                row[x] = in_square ? clBlack : quarter_color(x, y);
            }
        }
    }

    std::function<void(std::int32_t)> on_frame;
    int frames_made = 0;

  private:
    std::int32_t width_;
    std::int32_t height_;
    std::int32_t frames_;
    std::int32_t step_;
};

}  // namespace vb::test_support
