#include "platform/heap_policy.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace vb {

namespace {

constexpr std::size_t kKeptBufferSize = std::size_t(32) << 20;

// Grows the heap by most of what the film keeps in it and marks that part for huge pages; freed
// again at once, it stays in the heap as its free top, where the buffers are then carved from.
// Nothing is touched, so nothing is faulted in here. Growing the heap further extends the marked
// part, which keeps the mark.
void ask_for_huge_pages() {
    constexpr std::size_t kHugePage = std::size_t(2) << 20;
    constexpr std::size_t kAdvised = kKeptBufferSize - kHugePage;  // below the mmap threshold
    void* block = std::malloc(kAdvised);
    if (block == nullptr) return;
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t begin = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (start + kAdvised) & ~(kHugePage - 1);
    // Only a hint: where the system has no huge pages for it, the heap stays as it was.
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    std::free(block);
}

}  // namespace

void keep_freed_buffers_in_heap() {
    ::mallopt(M_MMAP_THRESHOLD, static_cast<int>(kKeptBufferSize));
    ::mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kKeptBufferSize));
    ::mallopt(M_ARENA_MAX, 1);
    static const bool asked = (ask_for_huge_pages(), true);
    (void)asked;
}

}  // namespace vb
