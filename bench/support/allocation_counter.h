#pragma once

#include <cstdint>
#include <cstdio>

/// Heap allocation counting for the benchmark programs that link bench_support: the program's
/// global operator new and delete are replaced by versions that count every operator new
/// between StartCountingAllocations and StopCountingAllocations (malloc called directly is not
/// seen). Counting costs one relaxed atomic load per allocation when it is off.
///
/// With the environment variable CLUBDOOR_BENCH_TRACE_ALLOCATIONS set (to anything), each
/// counted allocation also records its call stack; PrintAllocationSites writes the distinct
/// stacks, most frequent first, each down to World::Step. Tracing is slow: use it to find
/// sources, not to time. A frame printed as "program(+0x1234)" is a function without an exported
/// name; `addr2line -f -C -i -e program 0x1234` names it and its source line.
namespace bench {

struct AllocationCount {
    std::uint64_t allocations = 0;
    std::uint64_t bytes = 0;
    /// With ProgramOnThisThread: the allocations set aside (other threads, other libraries).
    std::uint64_t setAside = 0;
};

/// Which allocations count.
enum class CountedAllocations {
    /// Every operator new, on any thread (the headless game runs on one thread).
    All,
    /// Only those on the thread that started counting whose nearest caller outside the C++
    /// runtime is this program: what the game asks for, with the GL driver's own allocations
    /// (its shader compiler is C++, its worker threads too) set aside and counted apart.
    ProgramOnThisThread,
};

/// Starts counting from zero.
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
