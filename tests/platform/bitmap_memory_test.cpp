#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bitmap_bytes.h"
#include "platform/app_error.h"
#include "platform/bitmap_file.h"
#include "support/child_process.h"
#include "support/file_bytes.h"
#include "support/large_rle_bitmap.h"
#include "support/scratch_folder.h"

namespace vb {
namespace {

using bitmap_test::bitmap_bytes;
using bitmap_test::BitmapLayout;

void write_bytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    test_support::write_file_bytes(
        name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The message a step ended with, as the user would read it; "" when it went through.
test_support::ChildOutcome in_child_held_to(std::uint64_t extra,
                                            const std::function<void()>& step) {
    return test_support::run_in_child(
        [extra] { return test_support::hold_address_space_to(extra); },
        [&] {
            try {
                step();
            } catch (...) {
                throw AppError(failure_message(std::current_exception()));
            }
        });
}

// An RLE8 file of 8.5 MB that declares 32768 x 32768 pixels, 4 GB decoded. The top-left parts
// the film (736 x 533, or none of a picture it does not draw), the mask editor and the mask tools
// (737 x 534) read of it cost only their own pixels: in a child held to 64 MB more address space
// than it maps, each loads with the pixels the codes paint. Loaded whole, the picture is refused
// from its headers for want of memory.
TEST(BitmapMemory, TheTopLeftPartOfAHugeRlePictureCostsOnlyThePart) {
    const test_support::ScratchFolder scratch("vb-bitmap-huge-rle");
    constexpr std::int32_t kSide = 32768;
    write_bytes("moi_nu.bmp", test_support::large_rle8_bitmap(kSide, kSide));
    for (const auto& [width, height] :
         {std::pair{736, 533}, std::pair{737, 534}, std::pair{0, 0}, std::pair{300, 1}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        const test_support::ChildOutcome outcome =
            in_child_held_to(64 << 20, [&, w = width, h = height] {
                const Picture part = load_bitmap_top_left("moi_nu.bmp", w, h);
                if (part.width() != w || part.height() != h) throw AppError("wrong size");
                for (std::int32_t y = 0; y < h; ++y)
                    for (std::int32_t x = 0; x < w; ++x)
                        if (part.pixel(x, y) != test_support::large_rle8_pixel(kSide, x, y))
                            throw AppError("wrong pixel at " + std::to_string(x) + ", " +
                                           std::to_string(y));
            });
        ASSERT_TRUE(outcome.ran);
        EXPECT_EQ(outcome.message, "");
    }
    const test_support::ChildOutcome whole =
        in_child_held_to(64 << 20, [] { load_bitmap_file("moi_nu.bmp"); });
    ASSERT_TRUE(whole.ran);
    EXPECT_EQ(whole.message, "Mémoire insuffisante");
}

// A picture loaded whole (the background zoom's) may have 4096 x 3072 pixels, 48 MB decoded; one
// pixel row or column more is refused from its headers, however small its file, before its
// pixels are read: its file may be cut short.
TEST(BitmapMemory, APictureLoadedWholeHasAtMost4096x3072Pixels) {
    const test_support::ScratchFolder scratch("vb-bitmap-budget");
    const auto one_bit = [](std::int32_t width, std::int32_t height, bool cut_short) {
        BitmapLayout layout;
        layout.width = width;
        layout.height = height;
        layout.bit_count = 1;
        layout.palette = {clBlack, clWhite};
        const std::size_t rows = std::size_t((width + 31) / 32 * 4) * std::size_t(height);
        layout.pixels.assign(cut_short ? rows / 2 : rows, 0x0F);
        layout.file_size = static_cast<std::uint32_t>(14 + 40 + 8 + rows);
        return bitmap_bytes(layout);
    };
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::string message;
    } cases[] = {
        {"1 bit, 4096 x 3072", one_bit(4096, 3072, false), ""},
        {"1 bit, 3072 x 4096", one_bit(3072, 4096, false), ""},
        {"1 bit, 4096 x 3073", one_bit(4096, 3073, false), "Mémoire insuffisante"},
        {"1 bit, 4097 x 3072, cut short", one_bit(4097, 3072, true), "Mémoire insuffisante"},
        {"RLE8, 4096 x 3072", test_support::large_rle8_bitmap(4096, 3072), ""},
        {"RLE8, 4096 x 3073", test_support::large_rle8_bitmap(4096, 3073), "Mémoire insuffisante"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write_bytes("ecranpartielplein.bmp", c.bytes);
        try {
            const Picture picture = load_bitmap_file("ecranpartielplein.bmp");
            EXPECT_EQ(c.message, "");
            EXPECT_EQ(std::uint64_t(picture.width()) * std::uint64_t(picture.height()),
                      std::uint64_t(4096) * 3072);
        } catch (const AppError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace vb
