#pragma once

#include <cstddef>
#include <new>

namespace platform {

/// Memory for the engine's many small, short-lived things of a few sizes (scene objects,
/// components, their child and component lists): blocks of one size class come out of
/// chunks of 64 to 256 KB, so the objects a build makes one after the other lie next to one
/// another, and a freed block goes onto its class's stack of free blocks. Taking a block reads the
/// top of that stack (no walk through freed memory, no search of the C library's bins), and
/// giving one back never allocates: a class's stack has room for every block it ever made.
///
/// Main thread only, like the objects it serves. Chunks are kept for the life of the process.
/// Sizes above kLargest go to the global operator new. Under the address sanitizer every
/// block comes from the global operator new, so that use after free is still caught.
class BlockPool {
public:
    static constexpr std::size_t kLargest = 512;

    /// A block of at least `size` bytes, aligned for any object of that size.
    static void* Allocate(std::size_t size);
    /// Gives back a block from Allocate(size), with the same size.
    static void Free(void* block, std::size_t size) noexcept;
    /// False under the address sanitizer, where every block is the global operator new's.
    static bool Pooled();
};

/// A standard allocator over BlockPool, for the small lists that scene objects and transforms
/// keep (their components, their children).
template <class T>
struct BlockAllocator {
    using value_type = T;

    BlockAllocator() = default;
    template <class U>
    BlockAllocator(const BlockAllocator<U>&) {}

    T* allocate(std::size_t count) {
        return static_cast<T*>(BlockPool::Allocate(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t count) noexcept {
        BlockPool::Free(block, count * sizeof(T));
    }
    template <class U>
    bool operator==(const BlockAllocator<U>&) const {
        return true;
    }
};

}  // namespace platform
