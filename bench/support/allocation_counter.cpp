#include "allocation_counter.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

// The C library's own allocator, which the replaced malloc, calloc and realloc hand on to
// (glibc exports it under these names for programs that interpose malloc).
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace bench {
namespace {

std::atomic<bool> counting{false};
std::atomic<std::uint64_t> allocations{0};
std::atomic<std::uint64_t> bytes{0};
std::atomic<bool> programOnly{false};
std::atomic<std::uint64_t> libraries{0};
std::atomic<std::uint64_t> otherThreads{0};
pthread_t countingThread;

// The executable code of the program and of the C and C++ runtimes, read at the start of
// counting (dl_iterate_phdr, which allocates nothing), so that judging a caller is a few
// comparisons.
struct Range {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
    bool Holds(std::uintptr_t address) const { return address >= begin && address < end; }
};
constexpr int kMaxRanges = 32;
Range programCode[kMaxRanges];
int programRanges = 0;
Range runtimeCode[kMaxRanges];
int runtimeRanges = 0;

bool IsRuntimeLibrary(const char* file) {
    return file && (std::strstr(file, "libstdc++") || std::strstr(file, "libc.so") ||
                    std::strstr(file, "libgcc_s") || std::strstr(file, "libm.so") ||
                    std::strstr(file, "ld-linux"));
}

int AddRanges(dl_phdr_info* info, std::size_t, void*) {
    // The first object reported is the program itself (its name is empty).
    const bool program =
        programRanges == 0 && runtimeRanges == 0 && info->dlpi_name && info->dlpi_name[0] == '\0';
    const bool runtime = IsRuntimeLibrary(info->dlpi_name);
    if (!program && !runtime) return 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) continue;
        const std::uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
        const Range range{begin, begin + segment.p_memsz};
        if (program && programRanges < kMaxRanges) programCode[programRanges++] = range;
        if (runtime && runtimeRanges < kMaxRanges) runtimeCode[runtimeRanges++] = range;
    }
    return 0;
}

bool InProgram(std::uintptr_t address) {
    return std::any_of(programCode, programCode + programRanges,
                       [&](const Range& range) { return range.Holds(address); });
}
bool InRuntime(std::uintptr_t address) {
    return std::any_of(runtimeCode, runtimeCode + runtimeRanges,
                       [&](const Range& range) { return range.Holds(address); });
}

// Call stacks of counted allocations, kept in fixed storage: recording must not allocate.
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

// Set while the counter reads a call stack: backtrace may allocate, and what it allocates is
// the counter's own.
thread_local bool readingStack = false;

bool TraceRequested() {
    static const bool requested = std::getenv("CLUBDOOR_BENCH_TRACE_ALLOCATIONS") != nullptr;
    return requested;
}

// With CLUBDOOR_BENCH_TRACE_ALLOCATIONS=libraries the stacks recorded are those of the
// libraries' share (the driver's) instead of the program's.
bool TraceLibraries() {
    static const bool requested = [] {
        const char* value = std::getenv("CLUBDOOR_BENCH_TRACE_ALLOCATIONS");
        return value && std::strcmp(value, "libraries") == 0;
    }();
    return requested;
}

[[gnu::noinline]] void RecordStack() {
    void* frames[kDepth];
    const int depth = backtrace(frames, kDepth);
    Site* site = nullptr;
    for (int i = 0; i < siteCount && !site; ++i)
        if (sites[i].depth == depth &&
            std::equal(frames, frames + depth, static_cast<void* const*>(sites[i].frames)))
            site = &sites[i];
    if (!site && siteCount < kMaxSites) {
        site = &sites[siteCount++];
        std::copy(frames, frames + depth, site->frames);
        site->depth = depth;
        site->count = 0;
    }
    if (site)
        ++site->count;
    else
        ++unrecorded;
}

// Code of the C++ library's templates (std::string, std::vector, ...): the program exports
// its copies of them (its symbols are exported for the allocation traces), so a library that
// uses them may be running the program's copy.
bool IsLibraryTemplate(std::uintptr_t address) {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(address), &info) || !info.dli_sname) return false;
    const char* name = info.dli_sname;
    for (const char* prefix : {"_ZNSt", "_ZNKSt", "_ZSt", "_ZNSa", "_ZNSs", "_ZN9__gnu_cxx"})
        if (std::strncmp(name, prefix, std::strlen(prefix)) == 0) return true;
    return false;
}

// Who asked for an allocation whose direct caller is `caller`: from that frame up the stack,
// past the C and C++ runtimes and the library templates, the first frame decides. A stack
// that cannot be read counts as the program's.
[[gnu::noinline]] bool AskedByProgram(std::uintptr_t caller) {
    if (!InProgram(caller) && !InRuntime(caller)) return false;
    constexpr int kFrames = 48;
    void* frames[kFrames];
    const int found = backtrace(frames, kFrames);
    int first = 0;
    while (first < found && reinterpret_cast<std::uintptr_t>(frames[first]) != caller) ++first;
    if (first == found) return InProgram(caller) && !IsLibraryTemplate(caller);
    for (int i = first; i < found; ++i) {
        const auto address = reinterpret_cast<std::uintptr_t>(frames[i]);
        if (InRuntime(address)) continue;
        if (!InProgram(address)) return false;
        if (!IsLibraryTemplate(address)) return true;
    }
    return true;
}

// Counts one allocation of `size` bytes asked for from `caller` (a return address).
void Note(const void* caller, std::size_t size) {
    if (!counting.load(std::memory_order_relaxed) || readingStack) return;
    readingStack = true;
    bool counts = true;
    if (programOnly.load(std::memory_order_relaxed)) {
        if (!pthread_equal(pthread_self(), countingThread)) {
            otherThreads.fetch_add(1, std::memory_order_relaxed);
            counts = false;
        } else {
            if (!AskedByProgram(reinterpret_cast<std::uintptr_t>(caller))) {
                libraries.fetch_add(1, std::memory_order_relaxed);
                if (TraceLibraries()) RecordStack();
                counts = false;
            }
        }
    }
    if (counts) {
        allocations.fetch_add(1, std::memory_order_relaxed);
        bytes.fetch_add(size, std::memory_order_relaxed);
        if (TraceRequested() && !TraceLibraries()) RecordStack();
    }
    readingStack = false;
}

// operator new (_Znwm, _Znam and the other forms), malloc and this file's own functions.
bool IsAllocatorFrame(const char* symbol) {
    return std::strstr(symbol, "(_Znw") || std::strstr(symbol, "(_Zna") ||
           std::strstr(symbol, "(malloc") || std::strstr(symbol, "(calloc") ||
           std::strstr(symbol, "(realloc") || std::strstr(symbol, "5bench") ||
           std::strstr(symbol, "libstdc++") || std::strstr(symbol, "libc.so");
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

void* AlignedFromLibrary(std::size_t size, std::size_t alignment) {
    if (size == 0) size = 1;
    if (alignment <= alignof(std::max_align_t)) return __libc_malloc(size);
    return __libc_memalign(alignment, size);
}

void* NewOrThrow(const void* caller, std::size_t size, std::size_t alignment) {
    Note(caller, size);
    void* memory = AlignedFromLibrary(size, alignment);
    if (!memory) throw std::bad_alloc();
    return memory;
}

void* NewOrNull(const void* caller, std::size_t size, std::size_t alignment) {
    Note(caller, size);
    return AlignedFromLibrary(size, alignment);
}

}  // namespace

void StartCountingAllocations(CountedAllocations which) {
    allocations.store(0, std::memory_order_relaxed);
    bytes.store(0, std::memory_order_relaxed);
    libraries.store(0, std::memory_order_relaxed);
    otherThreads.store(0, std::memory_order_relaxed);
    countingThread = pthread_self();
    programRanges = runtimeRanges = 0;
    dl_iterate_phdr(AddRanges, nullptr);
    programOnly.store(which == CountedAllocations::ProgramOnThisThread, std::memory_order_relaxed);
    TraceRequested();  // read the environment before counting starts
    TraceLibraries();
    void* warm[2];
    backtrace(warm, 2);  // its first call loads the unwinder, which allocates
    counting.store(true, std::memory_order_relaxed);
}

AllocationCount StopCountingAllocations() {
    counting.store(false, std::memory_order_relaxed);
    return {allocations.load(std::memory_order_relaxed), bytes.load(std::memory_order_relaxed),
            libraries.load(std::memory_order_relaxed),
            otherThreads.load(std::memory_order_relaxed)};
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

// The C library's allocation functions, as every library of the process calls them.
extern "C" void* malloc(std::size_t size) {
    bench::Note(__builtin_return_address(0), size);
    return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) {
    bench::Note(__builtin_return_address(0), count * size);
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* memory, std::size_t size) {
    // A realloc to nothing frees; any other may move the block, so it counts.
    if (size > 0) bench::Note(__builtin_return_address(0), size);
    return __libc_realloc(memory, size);
}

// The replaced global allocation functions (every form, so none falls through to the
// library's, which would call malloc and be judged from inside the runtime).
void* operator new(std::size_t size) {
    return bench::NewOrThrow(__builtin_return_address(0), size, 0);
}
void* operator new[](std::size_t size) {
    return bench::NewOrThrow(__builtin_return_address(0), size, 0);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return bench::NewOrNull(__builtin_return_address(0), size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return bench::NewOrNull(__builtin_return_address(0), size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return bench::NewOrThrow(__builtin_return_address(0), size,
                             static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return bench::NewOrThrow(__builtin_return_address(0), size,
                             static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return bench::NewOrNull(__builtin_return_address(0), size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return bench::NewOrNull(__builtin_return_address(0), size, static_cast<std::size_t>(alignment));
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
