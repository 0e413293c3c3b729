#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "masks/mask_grid.h"
#include "platform/bitmap_file.h"
#include "scene/scene_files.h"
#include "support/coded_picture.h"
#include "support/file_bytes.h"
#include "support/logging_canvas.h"
#include "support/scratch_folder.h"
#include "support/test_window.h"
#include "tools/mask_tools.h"

namespace vb::tools_test {

using test_support::kFace;
using test_support::LoggingCanvas;
using test_support::read_file_bytes;
using test_support::ScratchFolder;
using test_support::write_file_bytes;

// A window larger than the grid, so that pixels in column 736 and row 533 can be seen.
inline constexpr std::int32_t kWindowWidth = 760;
inline constexpr std::int32_t kWindowHeight = 560;

inline LoggingCanvas tools_window() { return LoggingCanvas(kWindowWidth, kWindowHeight, kFace); }

// Coded pictures whose tag keeps blue between 0x80 and 0xBF: a pixel of the picture is never the
// window's face, black, red or blue, so a pixel drawn from the wrong place or a dot shows.
inline Picture tools_picture(std::int32_t width, std::int32_t height) {
    return test_support::coded_picture(width, height, 2);
}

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

}  // namespace vb::tools_test
