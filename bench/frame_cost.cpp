// Cost of one frame of the composed game against the number of items on the track: a generated
// track of N items, laid out by the track placer when the level starts, with the door running
// and the greedy player steering. One World::Step is timed per iteration, on the fixed clock,
// after the level's reveal; the track is long enough that the run never ends while measured.
// The player's steering (it reads every item) is not part of the frame: it is timed apart and
// reported as the steer_us counter.
//
// Counters per frame: allocs and alloc_bytes (heap allocations during the step), the share of
// frames that allocate at all and the most allocations in one frame. Run with
// CLUBDOOR_BENCH_TRACE_ALLOCATIONS=1 to print where the counted allocations come from.

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <benchmark/benchmark.h>

#include "support/allocation_counter.h"
#include "support/played_game.h"

namespace {

using Clock = std::chrono::steady_clock;

// Any level outside the tutorial: its record is replaced by the generated track.
constexpr int kLevel = 2;
// Past the 2 s reveal of the level, so the frames measured are plain play.
constexpr int kWarmUpFrames = 150;
// Ten seconds of play.
constexpr int kMeasuredFrames = 600;

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

void FrameCost(benchmark::State& state) {
    const int items = static_cast<int>(state.range(0));
    bench::PlayedGame game(kLevel, items);
    if (game.RunUntilGameplayStart() < 0 || game.PlacedItems() != items) {
        state.SkipWithError("the level did not start with the generated track");
        return;
    }
    for (int frame = 0; frame < kWarmUpFrames; ++frame) game.Frame();

    std::uint64_t allocations = 0;
    std::uint64_t bytes = 0;
    std::uint64_t mostInAFrame = 0;
    long allocatingFrames = 0;
    double steering = 0.0;
    for (auto _ : state) {
        const Clock::time_point steer = Clock::now();
        game.Steer();
        const Clock::time_point start = Clock::now();
        bench::StartCountingAllocations();
        game.StepWorld();
        const bench::AllocationCount counted = bench::StopCountingAllocations();
        const Clock::time_point end = Clock::now();
        state.SetIterationTime(Seconds(end - start));
        steering += Seconds(start - steer);
        allocations += counted.allocations;
        bytes += counted.bytes;
        mostInAFrame = std::max(mostInAFrame, counted.allocations);
        if (counted.allocations > 0) ++allocatingFrames;
    }
    if (!game.RunOn()) {
        state.SkipWithError("the run ended while measured: the track is too short");
        return;
    }

    using benchmark::Counter;
    state.counters["allocs"] = Counter(static_cast<double>(allocations), Counter::kAvgIterations);
    state.counters["alloc_bytes"] = Counter(static_cast<double>(bytes), Counter::kAvgIterations);
    state.counters["allocating_frames"] =
        Counter(static_cast<double>(allocatingFrames), Counter::kAvgIterations);
    state.counters["max_allocs"] = static_cast<double>(mostInAFrame);
    state.counters["steer_us"] = Counter(steering * 1e6, Counter::kAvgIterations);
    state.SetComplexityN(items);

    if (bench::TracingAllocations()) {
        std::fprintf(stderr, "FrameCost/%d:\n", items);
        bench::PrintAllocationSites(stderr);
        bench::ClearAllocationSites();
    }
}
BENCHMARK(FrameCost)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(8000)
    ->Iterations(kMeasuredFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
