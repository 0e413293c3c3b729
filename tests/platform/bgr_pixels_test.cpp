#include "platform/bitmap/bgr_pixels.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <random>
#include <vector>

namespace vb {
namespace {

// Bytes placed so that they end exactly where a page no one may read begins: a conversion that
// reads one byte too far faults.
class BytesBeforeAGuardPage {
  public:
    explicit BytesBeforeAGuardPage(std::size_t size) : page_(std::size_t(::sysconf(_SC_PAGESIZE))) {
        pages_ = (size + page_ - 1) / page_ + 1;
        void* area = ::mmap(nullptr, pages_ * page_, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (area == MAP_FAILED) throw std::bad_alloc();
        base_ = static_cast<std::uint8_t*>(area);
        ::mprotect(base_ + (pages_ - 1) * page_, page_, PROT_NONE);
        data_ = base_ + (pages_ - 1) * page_ - size;
    }
    ~BytesBeforeAGuardPage() { ::munmap(base_, pages_ * page_); }
    std::uint8_t* data() const { return data_; }

  private:
    std::size_t page_, pages_;
    std::uint8_t* base_;
    std::uint8_t* data_;
};

// Every length up to a few steps of four pixels, and a row as long as a frame's: each must give
// the bytes a pixel at a time gives, read nothing past its input and write nothing past its output.
TEST(BgrPixels, BothWaysMatchAPixelAtATimeAndStayInsideTheirRows) {
    std::mt19937 random(7);
    for (const std::int32_t count :
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 17, 31, 696, 736}) {
        SCOPED_TRACE(count);
        const std::size_t n = std::size_t(count);
        const BytesBeforeAGuardPage bgr(3 * n);
        for (std::size_t k = 0; k < 3 * n; ++k) bgr.data()[k] = std::uint8_t(random());

        // A guard colour after the output shows a write past it.
        constexpr Color kGuard = 0xDEADBEEF;
        std::vector<Color> colors(n + 4, kGuard);
        bgr_to_colors(bgr.data(), colors.data(), count);
        for (std::size_t x = 0; x < n; ++x) {
            const std::uint8_t* p = bgr.data() + 3 * x;
            ASSERT_EQ(colors[x], Color(p[0]) | Color(p[1]) << 8 | Color(p[2]) << 16) << x;
        }
        for (std::size_t x = n; x < n + 4; ++x) ASSERT_EQ(colors[x], kGuard);
        std::vector<Color> portable(n + 4, kGuard);
        bgr_to_colors_portable(bgr.data(), portable.data(), count);
        EXPECT_EQ(portable, colors);

        // Back again, from colours whose unused byte is set, ending before a guard page too.
        const BytesBeforeAGuardPage words(4 * n);
        Color* from = reinterpret_cast<Color*>(words.data());
        for (std::size_t x = 0; x < n; ++x) from[x] = colors[x] | 0xA5000000;
        std::vector<std::uint8_t> out(3 * n + 16, 0x5A);
        colors_to_bgr(from, out.data(), count);
        EXPECT_EQ(0, std::memcmp(out.data(), bgr.data(), 3 * n));
        for (std::size_t k = 3 * n; k < out.size(); ++k) ASSERT_EQ(out[k], 0x5A) << k;
        std::vector<std::uint8_t> out_portable(3 * n + 16, 0x5A);
        colors_to_bgr_portable(from, out_portable.data(), count);
        EXPECT_EQ(out_portable, out);
    }
}

}  // namespace
}  // namespace vb
