#pragma once

#include <memory>
#include <new>
#include <utility>

namespace vb {

// An allocator that leaves a new element unset unless it is given a value, for buffers that are
// about to be written whole (pixels, the bytes of a file being read): clearing them first would
// cost as much again, and the film fills megabytes of them every frame.
template <class T>
struct UnsetAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UnsetAllocator<U>;
    };
    UnsetAllocator() = default;
    template <class U>
    UnsetAllocator(const UnsetAllocator<U>&) noexcept {}

    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

}  // namespace vb
