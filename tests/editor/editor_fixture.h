#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "masks/mask_grid.h"
#include "platform/geometry.h"

namespace vb::editor_test {

// Grids drawn as text, one string per row: '#' for 1, '.' for 0, a digit for that value and '-'
// for -1.
using Art = std::vector<std::string>;

inline char art_char(std::int32_t value) {
    if (value == 1) return '#';
    if (value == 0) return '.';
    if (value == -1) return '-';
    if (value >= 2 && value <= 9) return char('0' + value);
    return '?';
}

inline std::int32_t art_value(char c) {
    if (c == '#') return 1;
    if (c == '-') return -1;
    if (c >= '2' && c <= '9') return c - '0';
    return 0;
}

// The cells (left, top) .. (left + width - 1, top + height - 1) as art.
inline Art region(const MaskGrid& grid, std::int32_t left, std::int32_t top, std::int32_t width,
                  std::int32_t height) {
    Art art;
    for (std::int32_t y = top; y < top + height; ++y) {
        std::string row;
        for (std::int32_t x = left; x < left + width; ++x) row += art_char(grid.cell(x, y));
        art.push_back(row);
    }
    return art;
}

// Writes the art into the grid with its first character at cell (left, top).
inline void paint(MaskGrid& grid, std::int32_t left, std::int32_t top, const Art& art) {
    for (std::size_t r = 0; r < art.size(); ++r)
        for (std::size_t c = 0; c < art[r].size(); ++c)
            grid.set_cell(left + std::int32_t(c), top + std::int32_t(r), art_value(art[r][c]));
}

inline MaskGrid grid_of(std::int32_t left, std::int32_t top, const Art& art) {
    MaskGrid grid;
    paint(grid, left, top, art);
    return grid;
}

inline std::string show(const Art& art) {
    std::string s = "\n";
    for (const std::string& row : art) s += row + "\n";
    return s;
}

}  // namespace vb::editor_test
