#include "platform/core/block_pool.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <vector>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define CLUBDOOR_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CLUBDOOR_POOL_OFF 1
#endif
#endif

namespace platform {
namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = BlockPool::kLargest / kGrain;
// A class's chunks grow from the first size to the largest, doubling: a class used a little
// takes little memory, one used by thousands of objects takes few chunks.
constexpr std::size_t kFirstChunkBytes = 64 * 1024;
constexpr std::size_t kLargestChunkBytes = 256 * 1024;

// Fresh memory for a chunk. On Linux its pages are mapped at once (one call instead of a
// page fault at the first touch of each page, which is most of the cost of a first build).
char* NewChunk(std::size_t bytes) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && defined(MAP_POPULATE)
    void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (mapped != MAP_FAILED) return static_cast<char*>(mapped);
#endif
    return static_cast<char*>(::operator new(bytes));
}

struct SizeClass {
    // Blocks given back, taken again last in, first out.
    std::vector<void*> free;
    // The unused rest of the newest chunk.
    char* next = nullptr;
    char* end = nullptr;
    std::size_t made = 0;
    std::size_t chunkBytes = kFirstChunkBytes;
};

struct Pool {
    SizeClass classes[kClasses];

    void* Allocate(std::size_t size) {
        SizeClass& sizeClass = classes[(size - 1) / kGrain];
        if (!sizeClass.free.empty()) {
            void* block = sizeClass.free.back();
            sizeClass.free.pop_back();
            return block;
        }
        const std::size_t blockBytes = ((size - 1) / kGrain + 1) * kGrain;
        if (sizeClass.next == sizeClass.end) {
            // Chunks are never given back: the engine makes and destroys the same kinds of
            // things level after level, and the free stacks hand their blocks out again.
            const std::size_t bytes = sizeClass.chunkBytes;
            sizeClass.chunkBytes = std::min(2 * bytes, kLargestChunkBytes);
            char* chunk = NewChunk(bytes);
            sizeClass.next = chunk;
            sizeClass.end = chunk + (bytes / blockBytes) * blockBytes;
            sizeClass.made += bytes / blockBytes;
            // Room for every block of the class to come back without the stack growing.
            sizeClass.free.reserve(sizeClass.made);
        }
        void* block = sizeClass.next;
        sizeClass.next += blockBytes;
        return block;
    }

    void Free(void* block, std::size_t size) {
        SizeClass& sizeClass = classes[(size - 1) / kGrain];
        assert(sizeClass.free.size() < sizeClass.made && "a block given back twice");
        sizeClass.free.push_back(block);
    }
};

#if !CLUBDOOR_POOL_OFF
// Made on first use and never destroyed: objects with static storage may give blocks back
// while the program exits.
Pool& ThePool() {
    static Pool* pool = new Pool;
    return *pool;
}
#endif

}  // namespace

void* BlockPool::Allocate(std::size_t size) {
#if CLUBDOOR_POOL_OFF
    return ::operator new(size);
#else
    if (size == 0) size = 1;
    if (size > kLargest) return ::operator new(size);
    return ThePool().Allocate(size);
#endif
}

bool BlockPool::Pooled() {
#if CLUBDOOR_POOL_OFF
    return false;
#else
    return true;
#endif
}

void BlockPool::Free(void* block, std::size_t size) noexcept {
    if (!block) return;
#if CLUBDOOR_POOL_OFF
    (void)size;
    ::operator delete(block);
#else
    if (size == 0) size = 1;
    if (size > kLargest) {
        ::operator delete(block);
        return;
    }
    ThePool().Free(block, size);
#endif
}

}  // namespace platform
