#pragma once

#include <cstdint>
#include <vector>

#include "platform/color.h"
#include "platform/geometry.h"
#include "platform/unset_allocator.h"

namespace vb {

// Pixels are left unset until written: a picture about to be written whole (a decoded file, a
// read-back of the screen) is not cleared first; the film makes megabytes of them every frame.
using PixelBuffer = std::vector<Color, UnsetAllocator<Color>>;

// A picture in memory: width x height pixels of 0x00RRGGBB, rows from the top.
class Picture {
  public:
    Picture() = default;
    Picture(std::int32_t width, std::int32_t height, Color fill = clBlack)
        : width_(width), height_(height), pixels_(count(width, height), fill) {}

    // A picture whose pixels are left unset, for a caller that writes every one of them next.
    static Picture unset(std::int32_t width, std::int32_t height) {
        Picture p;
        p.width_ = width;
        p.height_ = height;
        p.pixels_ = PixelBuffer(count(width, height));
        return p;
    }

    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    Rect bounds() const { return Rect{0, 0, width_, height_}; }
    bool contains(std::int32_t x, std::int32_t y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_;
    }

    // Unchecked access: callers check contains() first.
    Color pixel(std::int32_t x, std::int32_t y) const { return pixels_[index(x, y)]; }
    void set_pixel(std::int32_t x, std::int32_t y, Color c) { pixels_[index(x, y)] = c; }
    Color* row(std::int32_t y) { return pixels_.data() + index(0, y); }
    const Color* row(std::int32_t y) const { return pixels_.data() + index(0, y); }

    PixelBuffer& pixels() { return pixels_; }
    const PixelBuffer& pixels() const { return pixels_; }

    friend bool operator==(const Picture&, const Picture&) = default;

  private:
    static std::size_t count(std::int32_t width, std::int32_t height) {
        return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    }
    std::size_t index(std::int32_t x, std::int32_t y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    PixelBuffer pixels_;
};

}  // namespace vb
