#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

#include "clean_film/clean_film_renderer.h"
#include "clean_film/clean_film_scene.h"
#include "platform/bitmap_file.h"
#include "platform/color.h"

namespace vb::clean_film_test {

inline MaskGrid filled_mask(std::int32_t value = 1) {
    MaskGrid mask;
    std::fill(mask.cells().begin(), mask.cells().end(), value);
    return mask;
}

// A scene of plain colours: the first layer fully marked over pictures of `panel`, the second
// layer unmarked, over a background of `behind`.
inline CleanFilmScene plain_scene(Color panel, Color behind) {
    CleanFilmScene scene;
    scene.first_figure = scene.back = scene.second_figure = Picture(736, 533, panel);
    scene.background = Picture(64, 48, behind);
    scene.secondary = filled_mask(1);
    return scene;
}

// How far a pixel is from the background colour towards the panel colour, in the green channel
// (the test colours differ there): 0 on the background, 1 on the panel.
inline double cover_of(Color c, Color panel, Color behind) {
    return (double(green_of(c)) - green_of(behind)) / (double(green_of(panel)) - green_of(behind));
}

// With VB_CLEAN_FILM_DUMP set to a folder, a test's frames are written there as bitmaps to look
// at.
inline void dump_frame(const Picture& frame, const std::string& name) {
    if (const char* folder = std::getenv("VB_CLEAN_FILM_DUMP"))
        save_bitmap_file(std::string(folder) + "/" + name + ".bmp", frame);
}

}  // namespace vb::clean_film_test
