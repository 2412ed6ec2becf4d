// Cost of one frame of the composed game.
//
// FrameCost/N: a generated track of N items, laid out by the track placer when the level starts,
// with the door running and the greedy player steering. One World::Step is timed per iteration,
// on the fixed clock, after the level's reveal; the track is long enough that the run never ends
// while measured. The player's steering is timed apart and reported as the steer_us counter.
//
// BareLoop/N: the floor a frame of N items is held against: a loop that tests every item's
// position (read once from the same track into a plain array) against the door, once a frame.
//
// ShippedLevel: one World::Step of the longest shipped level, played by the greedy player, and
// the heap allocations of its steady frames (600 to 1200): the benchmark fails when one of them
// allocates.
//
// Counters per frame: allocs and alloc_bytes (heap allocations during the step), the share of
// frames that allocate at all and the most allocations in one frame. Run with
// CLUBDOOR_BENCH_TRACE_ALLOCATIONS=1 to print where the counted allocations come from.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/transform.h"
#include "support/allocation_counter.h"
#include "support/bench_clock.h"
#include "support/played_game.h"

namespace {

using bench::Clock;
using bench::kShippedLevel;
using bench::kSteadyFrom;
using bench::kSteadyTo;
using bench::Seconds;

// Any level outside the tutorial: its record is replaced by the generated track.
constexpr int kLevel = 2;
// Past the 2 s reveal of the level, so the frames measured are plain play.
constexpr int kWarmUpFrames = 150;
// Ten seconds of play.
constexpr int kMeasuredFrames = 600;

void ReportAllocations(benchmark::State& state, std::uint64_t allocations, std::uint64_t bytes,
                       long allocatingFrames, std::uint64_t mostInAFrame) {
    using benchmark::Counter;
    state.counters["allocs"] = Counter(static_cast<double>(allocations), Counter::kAvgIterations);
    state.counters["alloc_bytes"] = Counter(static_cast<double>(bytes), Counter::kAvgIterations);
    state.counters["allocating_frames"] =
        Counter(static_cast<double>(allocatingFrames), Counter::kAvgIterations);
    state.counters["max_allocs"] = static_cast<double>(mostInAFrame);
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
    ReportAllocations(state, allocations, bytes, allocatingFrames, mostInAFrame);
    state.counters["steer_us"] =
        benchmark::Counter(steering * 1e6, benchmark::Counter::kAvgIterations);

    if (bench::TracingAllocations()) {
        std::fprintf(stderr, "FrameCost/%d:\n", items);
        bench::PrintAllocationSites(stderr);
        bench::ClearAllocationSites();
    }
}
BENCHMARK(FrameCost)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(kMeasuredFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BareLoop(benchmark::State& state) {
    const int items = static_cast<int>(state.range(0));
    bench::PlayedGame game(kLevel, items);
    if (game.RunUntilGameplayStart() < 0 || game.PlacedItems() != items) {
        state.SkipWithError("the level did not start with the generated track");
        return;
    }
    std::vector<glm::vec3> positions;
    for (const platform::Transform* item : game.Game().Handles().itemParent->Children())
        positions.push_back(item->Position());
    // The door's opening as the game has it, walking down the track at its speed.
    constexpr float kHalfWidth = 0.75f;
    constexpr float kHalfDepth = 0.3f;
    float doorZ = 0.0f;
    float doorX = 0.0f;
    for (auto _ : state) {
        doorZ += 0.1f;
        doorX = doorX > 2.0f ? -2.0f : doorX + 0.01f;
        int touching = 0;
        for (const glm::vec3& at : positions)
            touching += static_cast<int>(std::abs(at.z - doorZ) < kHalfDepth &&
                                         std::abs(at.x - doorX) < kHalfWidth);
        benchmark::DoNotOptimize(touching);
    }
}
BENCHMARK(BareLoop)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);

void ShippedLevel(benchmark::State& state) {
    bench::PlayedGame game(kShippedLevel);
    if (game.RunUntilGameplayStart() < 0) {
        state.SkipWithError("the level did not start");
        return;
    }
    std::uint64_t allocations = 0;
    std::uint64_t bytes = 0;
    std::uint64_t mostInAFrame = 0;
    long allocatingFrames = 0;
    int frame = 0;
    for (auto _ : state) {
        game.Steer();
        const bool steady = frame >= kSteadyFrom && frame < kSteadyTo;
        const Clock::time_point start = Clock::now();
        if (steady) bench::StartCountingAllocations();
        game.StepWorld();
        const bench::AllocationCount counted =
            steady ? bench::StopCountingAllocations() : bench::AllocationCount{};
        state.SetIterationTime(Seconds(Clock::now() - start));
        allocations += counted.allocations;
        bytes += counted.bytes;
        mostInAFrame = std::max(mostInAFrame, counted.allocations);
        if (counted.allocations > 0) ++allocatingFrames;
        ++frame;
    }
    using benchmark::Counter;
    const double steadyFrames = kSteadyTo - kSteadyFrom;
    state.counters["steady_allocs"] = static_cast<double>(allocations) / steadyFrames;
    state.counters["steady_alloc_bytes"] = static_cast<double>(bytes) / steadyFrames;
    state.counters["steady_allocating_frames"] =
        static_cast<double>(allocatingFrames) / steadyFrames;
    state.counters["max_allocs"] = static_cast<double>(mostInAFrame);
    if (bench::TracingAllocations()) {
        std::fprintf(stderr, "ShippedLevel steady frames:\n");
        bench::PrintAllocationSites(stderr);
        bench::ClearAllocationSites();
    }
    if (allocations > 0)
        state.SkipWithError(("steady frames allocated " + std::to_string(allocations) +
                             " times (CLUBDOOR_BENCH_TRACE_ALLOCATIONS=1 shows where)")
                                .c_str());
}
BENCHMARK(ShippedLevel)->Iterations(kSteadyTo)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
