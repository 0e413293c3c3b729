#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

#include "platform/app_error.h"
#include "scene_import/import_error.h"
#include "scene_import/picture_loading.h"
#include "support/child_process.h"
#include "support/large_rle_bitmap.h"

namespace vb::scene_import {
namespace {

// How loading the bytes as a figure ended: "" when it went through, else the one line the
// program prints.
std::string load_outcome(const std::vector<std::uint8_t>& bytes) {
    try {
        load_picture_bytes(bytes, "picture.bmp", Fit::kFigure);
        return "";
    } catch (const ImportError& e) {
        return e.what();
    }
}

// A BMP is decoded whole, so its size is checked from its headers first. RLE files of a few
// megabytes that declare 32768 x 32768 and 16384 x 16384 pixels (4 GB and 1 GB decoded) are
// refused as too large by a child held to 512 MB more address space than it maps, before they
// take any of it.
TEST(BmpSize, AHugeBmpIsRefusedFromItsHeaders) {
    for (const std::int32_t side : {32768, 16384}) {
        SCOPED_TRACE(side);
        const std::vector<std::uint8_t> bytes = test_support::large_rle8_bitmap(side, side);
        const test_support::ChildOutcome outcome = test_support::run_in_child(
            [] { return test_support::hold_address_space_to(std::uint64_t(512) << 20); },
            [&] {
                try {
                    const std::string line = load_outcome(bytes);
                    if (!line.empty()) throw AppError(line);
                } catch (const std::bad_alloc&) {
                    throw AppError("out of memory");
                }
            });
        ASSERT_TRUE(outcome.ran);
        const std::string size = std::to_string(side) + " x " + std::to_string(side);
        EXPECT_EQ(outcome.message, "picture.bmp: too large (" + size +
                                       " pixels; a BMP at most 8192 x 4096 or as many)");
    }
}

// The most a BMP may have is 8192 x 4096 pixels or as many, whatever their shape.
TEST(BmpSize, ABmpOfMoreThan8192x4096PixelsIsTooLarge) {
    EXPECT_EQ(load_outcome(test_support::large_rle8_bitmap(8193, 4096)),
              "picture.bmp: too large (8193 x 4096 pixels; a BMP at most 8192 x 4096 or as many)");
    EXPECT_EQ(load_outcome(test_support::large_rle8_bitmap(2048, 16385)),
              "picture.bmp: too large (2048 x 16385 pixels; a BMP at most 8192 x 4096 or as many)");
    EXPECT_EQ(load_outcome(test_support::large_rle8_bitmap(1000, 700)), "");
}

}  // namespace
}  // namespace vb::scene_import
