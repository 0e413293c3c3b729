#pragma once

#include <cstddef>

namespace vb {

// Asks the processor to bring `bytes` from `begin` on into its cache ahead of use, a line at a
// time; `for_writing` when they are to be written. The film's pictures and frames are made on
// one core and read on the other: a pass over one misses in the cache on every line, and rows
// taken in an order the processor does not foresee (pictures stored bottom-up, a layer's gathers)
// wait for each miss unless the next row is asked for while this one is worked on.
inline void prefetch(const void* begin, std::size_t bytes, bool for_writing = false) {
    constexpr std::size_t kLine = 64;
    const char* p = static_cast<const char*>(begin);
    const char* const end = p + bytes;
    if (for_writing)
        for (; p < end; p += kLine) __builtin_prefetch(p, 1);
    else
        for (; p < end; p += kLine) __builtin_prefetch(p, 0);
}

}  // namespace vb
