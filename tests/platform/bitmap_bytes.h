#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/color.h"
#include "platform/picture.h"

namespace vb::bitmap_test {

// Little-endian bytes, appended.
struct Bytes {
    std::vector<std::uint8_t> data;

    Bytes& u8(std::uint32_t v) {
        data.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    Bytes& u16(std::uint32_t v) { return u8(v).u8(v >> 8); }
    Bytes& u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    Bytes& raw(const std::vector<std::uint8_t>& bytes) {
        data.insert(data.end(), bytes.begin(), bytes.end());
        return *this;
    }
};

// A bitmap file to build in a test, field by field; by default a well-formed one.
struct BitmapLayout {
    std::uint32_t header_size = 40;  // 12: OS/2 1.x; 16..64: OS/2 2.x; 40, 52, 56, 108, 124
    std::int32_t width = 2;
    std::int32_t height = 2;
    std::uint16_t planes = 1;
    std::uint16_t bit_count = 24;
    std::uint32_t compression = 0;
    std::uint32_t colors_used = 0;
    // Channel masks: inside headers of 52 bytes and more, after a 40-byte one.
    std::vector<std::uint32_t> masks;
    std::vector<Color> palette;  // 3 bytes an entry after a 12-byte header, 4 otherwise
    std::vector<std::uint8_t> pixels;
    std::optional<std::uint32_t> pixel_offset;  // default: right after the palette
    std::optional<std::uint32_t> file_size;     // default: the real size
};

inline std::vector<std::uint8_t> bitmap_bytes(const BitmapLayout& layout) {
    Bytes header;
    header.u32(layout.header_size);
    if (layout.header_size == 12) {
        header.u16(layout.width).u16(layout.height).u16(layout.planes).u16(layout.bit_count);
    } else {
        header.u32(layout.width).u32(layout.height).u16(layout.planes).u16(layout.bit_count);
        header.u32(layout.compression).u32(0).u32(3780).u32(3780).u32(layout.colors_used).u32(0);
        if (layout.header_size > 40)
            for (std::uint32_t m : layout.masks) header.u32(m);
        header.data.resize(layout.header_size, 0);  // cut short or padded with zeros
        if (layout.header_size == 40)
            for (std::uint32_t m : layout.masks) header.u32(m);
    }
    Bytes palette;
    for (Color c : layout.palette) {
        palette.u8(blue_of(c)).u8(green_of(c)).u8(red_of(c));
        if (layout.header_size != 12) palette.u8(0);
    }
    const std::uint32_t offset = layout.pixel_offset.value_or(
        static_cast<std::uint32_t>(14 + header.data.size() + palette.data.size()));
    const std::uint32_t total = static_cast<std::uint32_t>(
        14 + header.data.size() + palette.data.size() + layout.pixels.size());
    Bytes file;
    file.u8('B').u8('M').u32(layout.file_size.value_or(total)).u32(0).u32(offset);
    file.raw(header.data).raw(palette.data).raw(layout.pixels);
    return file.data;
}

// Every pixel different, every channel used.
inline Picture varied_picture(std::int32_t width, std::int32_t height) {
    Picture p(width, height);
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
            p.set_pixel(x, y, rgb(x * 37 + y, 255 - y * 11, (x * y * 13) ^ 0xA5));
    return p;
}

}  // namespace vb::bitmap_test
