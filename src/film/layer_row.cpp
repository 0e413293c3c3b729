#include "film/layer_row.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VB_LAYER_ROW_GATHER 1
#endif

namespace vb {

void paint_layer_row_portable(const std::uint16_t* lowest, const std::uint16_t* highest,
                              const std::uint16_t* last_marked, const Color* source, Color* out,
                              std::int32_t count) {
    // The choice is made by masking, not by a branch: the marks of a ragged figure are too
    // irregular for the processor to guess, and a wrong guess costs more than the copy itself.
    // Where no column lands or none is marked, `taken` is 0 or below the lowest column, a pixel
    // of the row that is read and left unused.
    for (std::int32_t d = 0; d < count; ++d) {
        const std::uint16_t taken = last_marked[highest[d]];
        const Color take = Color(0) - Color(taken >= lowest[d]);  // all ones if marked
        out[d] ^= (out[d] ^ source[taken]) & take;
    }
}

#ifdef VB_LAYER_ROW_GATHER

namespace {

__attribute__((target("avx2"))) void paint_layer_row_gathered(const std::uint16_t* lowest,
                                                              const std::uint16_t* highest,
                                                              const std::uint16_t* last_marked,
                                                              const Color* source, Color* out,
                                                              std::int32_t count) {
    const __m256i low_half = _mm256_set1_epi32(0xFFFF);
    std::int32_t d = 0;
    for (; d + 8 <= count; d += 8) {
        const __m256i high =
            _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(highest + d)));
        const __m256i low =
            _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(lowest + d)));
        // Two bytes apart: each lane loads its element and the next, and keeps its own.
        const __m256i taken = _mm256_and_si256(
            _mm256_i32gather_epi32(reinterpret_cast<const int*>(last_marked), high, 2), low_half);
        // All ones where taken >= low, the lanes whose pixel is loaded.
        const __m256i take =
            _mm256_xor_si256(_mm256_cmpgt_epi32(low, taken), _mm256_set1_epi32(-1));
        __m256i* at = reinterpret_cast<__m256i*>(out + d);
        const __m256i pixels = _mm256_mask_i32gather_epi32(
            _mm256_loadu_si256(at), reinterpret_cast<const int*>(source), taken, take, 4);
        _mm256_storeu_si256(at, pixels);
    }
    paint_layer_row_portable(lowest + d, highest + d, last_marked, source, out + d, count - d);
}

bool has_gather() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

}  // namespace

void paint_layer_row(const std::uint16_t* lowest, const std::uint16_t* highest,
                     const std::uint16_t* last_marked, const Color* source, Color* out,
                     std::int32_t count) {
    if (has_gather())
        paint_layer_row_gathered(lowest, highest, last_marked, source, out, count);
    else
        paint_layer_row_portable(lowest, highest, last_marked, source, out, count);
}

#else

void paint_layer_row(const std::uint16_t* lowest, const std::uint16_t* highest,
                     const std::uint16_t* last_marked, const Color* source, Color* out,
                     std::int32_t count) {
    paint_layer_row_portable(lowest, highest, last_marked, source, out, count);
}

#endif

}  // namespace vb
