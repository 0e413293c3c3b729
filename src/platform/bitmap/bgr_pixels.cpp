#include "platform/bitmap/bgr_pixels.h"

#include <bit>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VB_BGR_SHUFFLE 1
#endif

namespace vb {

void bgr_to_colors_portable(const std::uint8_t* bgr, Color* colors, std::int32_t count) {
    // Blue, green, red in the low bytes of a little-endian 32-bit load are already 0x00RRGGBB
    // once the fourth byte is masked off. That fourth byte is the next pixel's, so the last pixel,
    // whose next byte may lie past the data, is put together byte by byte.
    static_assert(std::endian::native == std::endian::little);
    std::int32_t x = 0;
    for (; x + 1 < count; ++x, bgr += 3) {
        std::uint32_t v;
        std::memcpy(&v, bgr, 4);
        colors[x] = v & 0xFFFFFF;
    }
    if (x < count) colors[x] = Color(bgr[0]) | Color(bgr[1]) << 8 | Color(bgr[2]) << 16;
}

void colors_to_bgr_portable(const Color* colors, std::uint8_t* bgr, std::int32_t count) {
    std::int32_t x = 0;
    // Four pixels are three little-endian words of blue, green, red: word moves take a fraction
    // of the time of byte moves.
    const auto put_word = [](std::uint8_t* out, std::uint32_t v) { std::memcpy(out, &v, 4); };
    for (; x + 4 <= count; x += 4, bgr += 12) {
        const std::uint32_t p0 = colors[x] & 0xFFFFFF, p1 = colors[x + 1] & 0xFFFFFF,
                            p2 = colors[x + 2] & 0xFFFFFF, p3 = colors[x + 3] & 0xFFFFFF;
        put_word(bgr, p0 | p1 << 24);
        put_word(bgr + 4, p1 >> 8 | p2 << 16);
        put_word(bgr + 8, p2 >> 16 | p3 << 8);
    }
    for (; x < count; ++x, bgr += 3) {
        const Color c = colors[x];
        bgr[0] = static_cast<std::uint8_t>(c);        // blue
        bgr[1] = static_cast<std::uint8_t>(c >> 8);   // green
        bgr[2] = static_cast<std::uint8_t>(c >> 16);  // red
    }
}

#ifdef VB_BGR_SHUFFLE

namespace {

// Each step moves 16 bytes of which 12 are pixels; it stays inside the row while 6 pixels
// (18 bytes) remain, so neither side is ever read or written past the `count` pixels.
constexpr std::int32_t kPixelsForAStep = 6;

__attribute__((target("ssse3"))) void bgr_to_colors_shuffled(const std::uint8_t* bgr, Color* colors,
                                                             std::int32_t count) {
    // Byte k of pixel p (p = 0..3) comes from byte 3p + k; the fourth byte is cleared (-1).
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    std::int32_t x = 0;
    for (; x + kPixelsForAStep <= count; x += 4, bgr += 12) {
        const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bgr));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(colors + x), _mm_shuffle_epi8(in, spread));
    }
    bgr_to_colors_portable(bgr, colors + x, count - x);
}

__attribute__((target("ssse3"))) void colors_to_bgr_shuffled(const Color* colors, std::uint8_t* bgr,
                                                             std::int32_t count) {
    // The three low bytes of each of four colours, packed; the last four bytes are left clear and
    // written over by the next step.
    const __m128i pack = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    std::int32_t x = 0;
    for (; x + kPixelsForAStep <= count; x += 4, bgr += 12) {
        const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colors + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(bgr), _mm_shuffle_epi8(in, pack));
    }
    colors_to_bgr_portable(colors + x, bgr, count - x);
}

bool has_shuffle() {
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}

}  // namespace

void bgr_to_colors(const std::uint8_t* bgr, Color* colors, std::int32_t count) {
    if (has_shuffle())
        bgr_to_colors_shuffled(bgr, colors, count);
    else
        bgr_to_colors_portable(bgr, colors, count);
}

void colors_to_bgr(const Color* colors, std::uint8_t* bgr, std::int32_t count) {
    if (has_shuffle())
        colors_to_bgr_shuffled(colors, bgr, count);
    else
        colors_to_bgr_portable(colors, bgr, count);
}

#else

void bgr_to_colors(const std::uint8_t* bgr, Color* colors, std::int32_t count) {
    bgr_to_colors_portable(bgr, colors, count);
}

void colors_to_bgr(const Color* colors, std::uint8_t* bgr, std::int32_t count) {
    colors_to_bgr_portable(colors, bgr, count);
}

#endif

}  // namespace vb
