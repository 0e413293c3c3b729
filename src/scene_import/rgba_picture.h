#pragma once

#include <cstdint>
#include <vector>

#include "platform/color.h"
#include "platform/picture.h"
#include "scene_import/fitting.h"

namespace vb::scene_import {

// A picture with its transparency: 8-bit red, green, blue and alpha a pixel, rows from the top.
// Alpha 0 is fully transparent, 255 fully opaque.
class RgbaPicture {
  public:
    static constexpr std::size_t kChannels = 4;

    using Bytes = std::vector<std::uint8_t, UnsetAllocator<std::uint8_t>>;

    RgbaPicture() = default;
    // Every pixel fully transparent black.
    explicit RgbaPicture(Size size) : size_(size), bytes_(byte_count(size), 0) {}

    // A picture whose pixels are left unset, for a caller that writes every one of them next.
    static RgbaPicture unset(Size size) {
        RgbaPicture picture;
        picture.size_ = size;
        picture.bytes_ = Bytes(byte_count(size));
        return picture;
    }

    Size size() const { return size_; }
    std::int32_t width() const { return size_.width; }
    std::int32_t height() const { return size_.height; }
    bool contains(std::int32_t x, std::int32_t y) const {
        return x >= 0 && y >= 0 && x < size_.width && y < size_.height;
    }

    // Unchecked: callers check contains() first.
    std::uint8_t* pixel(std::int32_t x, std::int32_t y) { return bytes_.data() + offset(x, y); }
    const std::uint8_t* pixel(std::int32_t x, std::int32_t y) const {
        return bytes_.data() + offset(x, y);
    }
    std::uint8_t alpha(std::int32_t x, std::int32_t y) const { return pixel(x, y)[3]; }
    Color color(std::int32_t x, std::int32_t y) const {
        const std::uint8_t* p = pixel(x, y);
        return rgb(p[0], p[1], p[2]);
    }
    void set(std::int32_t x, std::int32_t y, Color c, std::uint8_t alpha) {
        std::uint8_t* p = pixel(x, y);
        p[0] = std::uint8_t(red_of(c));
        p[1] = std::uint8_t(green_of(c));
        p[2] = std::uint8_t(blue_of(c));
        p[3] = alpha;
    }

    Bytes& bytes() { return bytes_; }
    const Bytes& bytes() const { return bytes_; }

  private:
    static std::size_t byte_count(Size size) {
        return std::size_t(size.width) * std::size_t(size.height) * kChannels;
    }

    std::size_t offset(std::int32_t x, std::int32_t y) const {
        return (std::size_t(y) * std::size_t(size_.width) + std::size_t(x)) * kChannels;
    }

    Size size_;
    Bytes bytes_;
};

}  // namespace vb::scene_import
