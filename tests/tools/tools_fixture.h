#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "masks/mask_grid.h"
#include "platform/bitmap_file.h"
#include "platform/memory_canvas.h"
#include "scene/scene_files.h"
#include "support/scratch_folder.h"
#include "tools/mask_tools.h"

namespace vb::tools_test {

inline constexpr Color kFace = rgb(212, 208, 200);

// A window larger than the grid, so that pixels in column 736 and row 533 can be seen.
inline constexpr std::int32_t kWindowWidth = 760;
inline constexpr std::int32_t kWindowHeight = 560;

// A memory canvas that counts its transfers to the surface.
class CountingCanvas : public MemoryCanvas {
  public:
    CountingCanvas(std::int32_t width = kWindowWidth, std::int32_t height = kWindowHeight)
        : MemoryCanvas(width, height, kFace) {}
    int transfers = 0;

  protected:
    void write_pixels(const Picture& image, Point at) override {
        ++transfers;
        MemoryCanvas::write_pixels(image, at);
    }
};

// Every pixel of its own colour, so a pixel drawn from the wrong place shows.
inline Color coded_color(std::int32_t x, std::int32_t y) {
    return rgb(unsigned(x) & 0xFF, unsigned(y) & 0xFF,
               0x80 | (unsigned(x) >> 8) << 2 | (unsigned(y) >> 8));
}
inline Picture coded_picture(std::int32_t width, std::int32_t height) {
    Picture p(width, height);
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) p.set_pixel(x, y, coded_color(x, y));
    return p;
}

// The tools read and write their files by bare name.
using test_support::ScratchFolder;

// A cell and the value it is given.
struct CellValue {
    std::int32_t x;
    std::int32_t y;
    std::int32_t value;
};

// Points (from, y) .. (to, y).
inline std::vector<Point> row_of(std::int32_t from, std::int32_t to, std::int32_t y) {
    std::vector<Point> points;
    for (std::int32_t x = from; x <= to; ++x) points.push_back(Point{x, y});
    return points;
}

inline void write_text_file(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
}

inline std::string read_file_bytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace vb::tools_test
