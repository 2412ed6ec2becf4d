#include "allocation_counter.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace bench {
namespace {

std::atomic<bool> counting{false};
std::atomic<std::uint64_t> allocations{0};
std::atomic<std::uint64_t> bytes{0};
std::atomic<bool> programOnly{false};
std::atomic<std::uint64_t> setAside{0};
pthread_t countingThread;

// Call stacks of counted allocations, kept in fixed storage: recording must not allocate.
// The recorder's own frame is left out; the allocator's frames (inlined or not) are left out
// when the stacks are printed.
constexpr int kSkippedFrames = 1;
constexpr int kDepth = 18;
constexpr int kPrintedDepth = 12;
constexpr int kMaxSites = 512;
struct Site {
    void* frames[kDepth] = {};
    int depth = 0;
    std::uint64_t count = 0;
};
Site sites[kMaxSites];
int siteCount = 0;
std::uint64_t unrecorded = 0;
bool recording = false;

bool TraceRequested() {
    static const bool requested = std::getenv("CLUBDOOR_BENCH_TRACE_ALLOCATIONS") != nullptr;
    return requested;
}

[[gnu::noinline]] void RecordStack() {
    // backtrace may allocate on its first call (it loads the unwinder with malloc, which is not
    // counted); the flag keeps a nested operator new from recording again.
    if (recording) return;
    recording = true;
    void* frames[kDepth + kSkippedFrames];
    const int found = backtrace(frames, kDepth + kSkippedFrames);
    const int depth = std::max(0, found - kSkippedFrames);
    void* const* stack = frames + (found - depth);
    Site* site = nullptr;
    for (int i = 0; i < siteCount && !site; ++i)
        if (sites[i].depth == depth &&
            std::equal(stack, stack + depth, static_cast<void* const*>(sites[i].frames)))
            site = &sites[i];
    if (!site && siteCount < kMaxSites) {
        site = &sites[siteCount++];
        std::copy(stack, stack + depth, site->frames);
        site->depth = depth;
        site->count = 0;
    }
    if (site)
        ++site->count;
    else
        ++unrecorded;
    recording = false;
}

bool IsOperatorNew(const char* symbol) {
    return symbol && (std::strncmp(symbol, "_Znw", 4) == 0 || std::strncmp(symbol, "_Zna", 4) == 0);
}

bool IsRuntimeLibrary(const char* file) {
    return file && (std::strstr(file, "libstdc++") || std::strstr(file, "libc.so") ||
                    std::strstr(file, "libgcc_s"));
}

// Whether the code that asked for this allocation is the program's: above operator new on the
// call stack, past the C++ runtime's frames (a std::string growing), the first frame decides.
// A stack without operator new on it, or that cannot be read, counts as the program's.
bool AskedByProgram() {
    static const void* programBase = [] {
        Dl_info info{};
        dladdr(reinterpret_cast<void*>(&IsRuntimeLibrary), &info);
        return info.dli_fbase;
    }();
    constexpr int kFrames = 32;
    void* frames[kFrames];
    const int found = backtrace(frames, kFrames);
    bool aboveNew = false;
    for (int i = 0; i < found; ++i) {
        Dl_info info{};
        if (!dladdr(frames[i], &info)) continue;
        if (!aboveNew) {
            aboveNew = IsOperatorNew(info.dli_sname);
            continue;
        }
        if (IsOperatorNew(info.dli_sname) || IsRuntimeLibrary(info.dli_fname)) continue;
        return info.dli_fbase == programBase;
    }
    return true;
}

// Whether an allocation made now counts, with ProgramOnThisThread set aside otherwise.
bool Counts() {
    if (!programOnly.load(std::memory_order_relaxed)) return true;
    // backtrace may allocate; an allocation made while the stack is read is the counter's own.
    thread_local bool readingStack = false;
    if (readingStack) return false;
    readingStack = true;
    const bool counts = pthread_equal(pthread_self(), countingThread) && AskedByProgram();
    readingStack = false;
    if (!counts) setAside.fetch_add(1, std::memory_order_relaxed);
    return counts;
}

// operator new (_Znwm, _Znam and the other forms) and this file's allocation functions.
bool IsAllocatorFrame(const char* symbol) {
    return std::strstr(symbol, "(_Znw") || std::strstr(symbol, "(_Zna") ||
           std::strstr(symbol, "5bench6detail");
}

// "prog(_ZN3Foo3BarEv+0x1c) [0x...]" -> "Foo::Bar()+0x1c"; other forms are kept as they are.
void PrintFrame(std::FILE* out, const char* symbol) {
    const char* open = std::strchr(symbol, '(');
    const char* plus = open ? std::strchr(open, '+') : nullptr;
    if (open && plus && plus > open + 1) {
        const std::string mangled(open + 1, plus);
        int status = 0;
        char* name = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
        if (status == 0 && name) {
            const char* close = std::strchr(plus, ')');
            std::fprintf(out, "      %s%.*s\n", name, static_cast<int>(close ? close - plus : 0),
                         plus);
            std::free(name);
            return;
        }
        std::free(name);
    }
    std::fprintf(out, "      %s\n", symbol);
}

}  // namespace

namespace detail {

void* Allocate(std::size_t size, std::size_t alignment) {
    if (counting.load(std::memory_order_relaxed) && Counts()) {
        allocations.fetch_add(1, std::memory_order_relaxed);
        bytes.fetch_add(size, std::memory_order_relaxed);
        if (TraceRequested()) RecordStack();
    }
    if (size == 0) size = 1;
    if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
    // aligned_alloc wants a size that is a multiple of the alignment.
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
    void* memory = Allocate(size, alignment);
    if (!memory) throw std::bad_alloc();
    return memory;
}

}  // namespace detail

void StartCountingAllocations(CountedAllocations which) {
    allocations.store(0, std::memory_order_relaxed);
    bytes.store(0, std::memory_order_relaxed);
    setAside.store(0, std::memory_order_relaxed);
    countingThread = pthread_self();
    programOnly.store(which == CountedAllocations::ProgramOnThisThread, std::memory_order_relaxed);
    TraceRequested();  // read the environment before counting starts
    counting.store(true, std::memory_order_relaxed);
}

AllocationCount StopCountingAllocations() {
    counting.store(false, std::memory_order_relaxed);
    return {allocations.load(std::memory_order_relaxed), bytes.load(std::memory_order_relaxed),
            setAside.load(std::memory_order_relaxed)};
}

bool TracingAllocations() {
    return TraceRequested();
}

void PrintAllocationSites(std::FILE* out, int shown) {
    const bool wasCounting = counting.exchange(false);
    Site* order[kMaxSites];
    for (int i = 0; i < siteCount; ++i) order[i] = &sites[i];
    std::sort(order, order + siteCount,
              [](const Site* a, const Site* b) { return a->count > b->count; });
    std::uint64_t total = unrecorded;
    for (int i = 0; i < siteCount; ++i) total += sites[i].count;
    std::fprintf(out, "%llu counted allocations from %d call stacks%s\n",
                 static_cast<unsigned long long>(total), siteCount,
                 unrecorded ? " (and more, not recorded)" : "");
    for (int i = 0; i < std::min(shown, siteCount); ++i) {
        std::fprintf(out, "  %llu x\n", static_cast<unsigned long long>(order[i]->count));
        char** symbols = backtrace_symbols(order[i]->frames, order[i]->depth);
        int f = 0;
        while (symbols && f < order[i]->depth && IsAllocatorFrame(symbols[f])) ++f;
        // Down to the frame's entry point; what called World::Step is the benchmark.
        for (int printed = 0; symbols && f < order[i]->depth && printed < kPrintedDepth;
             ++f, ++printed) {
            PrintFrame(out, symbols[f]);
            if (std::strstr(symbols[f], "_ZN8platform5World4Step")) break;
        }
        std::free(symbols);
    }
    std::fflush(out);
    counting.store(wasCounting);
}

void ClearAllocationSites() {
    siteCount = 0;
    unrecorded = 0;
}

}  // namespace bench

// The replaced global allocation functions (every form, so none falls through to the library's).
void* operator new(std::size_t size) {
    return bench::detail::AllocateOrThrow(size, 0);
}
void* operator new[](std::size_t size) {
    return bench::detail::AllocateOrThrow(size, 0);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return bench::detail::Allocate(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return bench::detail::Allocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return bench::detail::AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return bench::detail::AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return bench::detail::Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return bench::detail::Allocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
