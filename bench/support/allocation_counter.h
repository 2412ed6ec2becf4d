#pragma once

#include <cstdint>
#include <cstdio>

/// Heap allocation counting for the benchmark programs that link bench_support. The program
/// replaces malloc, calloc and realloc (and the global operator new, which then takes its
/// memory from the C library directly), so every heap allocation of the process is seen: the
/// program's own, the C++ runtime's on its behalf, and those of the libraries it loaded (the
/// GL driver, SDL). Counting costs one relaxed atomic load per allocation when it is off.
///
/// Each counted allocation is put down to whoever asked for it: up the call stack from the
/// allocation, past the C and C++ runtimes and the C++ library's templates (a std::string
/// growing, which may be the program's exported copy running for the driver), the first frame
/// is either this program's or another library's (the driver's share).
///
/// With the environment variable CLUBDOOR_BENCH_TRACE_ALLOCATIONS set (to anything), each
/// allocation put down to the program also records its call stack; PrintAllocationSites
/// writes the distinct stacks, most frequent first, each down to World::Step. Tracing is slow:
/// use it to find sources, not to time. A frame printed as "program(+0x1234)" is a function
/// without an exported name; `addr2line -f -C -i -e program 0x1234` names it and its line.
/// Set to "libraries", it records the stacks of the libraries' share instead (the driver's).
namespace bench {

struct AllocationCount {
    /// Asked for by the program (on the counting thread, with ProgramOnThisThread).
    std::uint64_t allocations = 0;
    std::uint64_t bytes = 0;
    /// With ProgramOnThisThread: asked for on the counting thread by other libraries (the GL
    /// driver, SDL): the driver's share, not the program's.
    std::uint64_t libraries = 0;
    /// With ProgramOnThisThread: made on other threads (the driver's workers).
    std::uint64_t otherThreads = 0;
};

/// Which allocations count as the program's.
enum class CountedAllocations {
    /// Every allocation on any thread, whoever asked (the headless game loads no library
    /// that allocates in a frame, and runs on one thread).
    All,
    /// Only those on the thread that started counting and asked for by this program; the
    /// others are counted apart (AllocationCount::libraries and otherThreads).
    ProgramOnThisThread,
};

/// Starts counting from zero. Reads the loaded libraries' address ranges, so libraries
/// loaded after the start (a driver's late plug-in) count as "other libraries".
void StartCountingAllocations(CountedAllocations which = CountedAllocations::All);
/// Stops counting and returns what was counted since the start.
AllocationCount StopCountingAllocations();

/// True when CLUBDOOR_BENCH_TRACE_ALLOCATIONS is set.
bool TracingAllocations();
/// Writes the call stacks recorded so far (up to `sites` of them) and their counts.
void PrintAllocationSites(std::FILE* out, int sites = 100);
/// Forgets the recorded call stacks.
void ClearAllocationSites();

}  // namespace bench
