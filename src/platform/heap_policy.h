#pragma once

#include <malloc.h>

namespace vb {

// Commands take and free buffers of several megabytes each time they run (pictures, batches,
// read-backs, file bytes). By default glibc hands such memory back to the system when it is freed,
// and the next command faults it in again page by page, which on a virtual machine costs more than
// the drawing itself. Buffers up to 32 MB then come from the heap and stay there for reuse. The
// film's second thread takes them from the same heap rather than one of its own, so that what one
// thread frees the other reuses instead of faulting in buffers of its own.
inline void keep_freed_buffers_in_heap() {
    constexpr int kKeptBufferSize = 32 << 20;
    ::mallopt(M_MMAP_THRESHOLD, kKeptBufferSize);
    ::mallopt(M_TRIM_THRESHOLD, 2 * kKeptBufferSize);
    ::mallopt(M_ARENA_MAX, 1);
}

}  // namespace vb
