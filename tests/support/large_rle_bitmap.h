#pragma once

#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/color.h"

namespace vb::test_support {

// The colour of palette index i in large_rle8_bitmap(): every index its own colour.
constexpr Color large_rle8_color(unsigned index) {
    return rgb(index, 255 - index, (index * 7) & 0xFF);
}

// An RLE8 bitmap of width x height pixels whose every row is runs of 255 pixels (the last one
// shorter) and an end of line: about the fewest bytes the reader accepts for a picture of that
// size, 2 for 255 pixels. 32768 x 32768 pixels, 4 GB decoded, take 8.5 MB. Run k of the row y
// rows from the bottom has palette index (k + y) % 256.
inline std::vector<std::uint8_t> large_rle8_bitmap(std::int32_t width, std::int32_t height) {
    std::vector<std::uint8_t> codes;
    const std::int32_t runs = (width + 254) / 255;
    codes.reserve(std::size_t(height) * std::size_t(runs * 2 + 2));
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t k = 0; k < runs; ++k) {
            codes.push_back(static_cast<std::uint8_t>(std::min(255, width - k * 255)));
            codes.push_back(static_cast<std::uint8_t>(k + y));
        }
        codes.push_back(0);  // end of line
        codes.push_back(0);
    }
    std::vector<std::uint8_t> file;
    const auto u16 = [&](std::uint32_t v) {
        file.push_back(static_cast<std::uint8_t>(v));
        file.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    const auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    const std::uint32_t offset = 14 + 40 + 256 * 4;
    file.push_back('B');
    file.push_back('M');
    u32(offset + static_cast<std::uint32_t>(codes.size()));
    u32(0);
    u32(offset);
    u32(40);
    u32(static_cast<std::uint32_t>(width));
    u32(static_cast<std::uint32_t>(height));
    u16(1);  // planes
    u16(8);  // bits per pixel
    u32(1);  // RLE8
    u32(static_cast<std::uint32_t>(codes.size()));
    u32(3780);
    u32(3780);
    u32(0);
    u32(0);
    for (unsigned i = 0; i < 256; ++i) {
        const Color c = large_rle8_color(i);
        file.insert(file.end(), {std::uint8_t(blue_of(c)), std::uint8_t(green_of(c)),
                                 std::uint8_t(red_of(c)), 0});
    }
    file.insert(file.end(), codes.begin(), codes.end());
    return file;
}

// Pixel (x, y), counted from the top, of large_rle8_bitmap(width, height).
constexpr Color large_rle8_pixel(std::int32_t height, std::int32_t x, std::int32_t y) {
    return large_rle8_color(unsigned(x / 255 + (height - 1 - y)) % 256);
}

// Holds this process's address space to what it maps now and `extra` bytes more: anything that
// would take more fails to allocate. For a child process (test_support::run_in_child).
inline bool hold_address_space_to(std::uint64_t extra) {
    std::ifstream status("/proc/self/status");
    std::uint64_t mapped = 0;
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmSize:")) mapped = std::stoull(line.substr(7)) * 1024;
    if (mapped == 0) return false;
    const rlimit limit{rlim_t(mapped + extra), rlim_t(mapped + extra)};
    return ::setrlimit(RLIMIT_AS, &limit) == 0;
}

}  // namespace vb::test_support
