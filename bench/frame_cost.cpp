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
// ShippedLevel: the last level of the shipped set (read from the set), played by the greedy
// player from its gameplay start to its result on screen; the iteration's time is the median
// World::Step of the whole level (frames and max_us: how many steps and the longest).
//
// LevelAllocations: every shipped level from its start to its result, and a retry of it; fails
// when any of them allocates.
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
#include "support/shipped_levels.h"

namespace {

using bench::Clock;
using bench::Seconds;

// Any level outside the tutorial: its record is replaced by the generated track.
constexpr int kLevel = 2;
// Past the 2 s reveal of the level, so the frames measured are plain play.
constexpr int kWarmUpFrames = 150;
// Ten seconds of play.
constexpr int kMeasuredFrames = 600;
// More than any level takes from its start to its result (the longest take about 2,000).
constexpr int kMaxLevelFrames = 20000;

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
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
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
    ->Arg(30000)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);

// One play of a level from its gameplay start to its result on screen, steered by the greedy
// player: the time of every World::Step and the allocations of all of them (the built-in
// player's steering, which the game does not have, is outside both).
struct PlayedLevel {
    std::vector<double> steps;
    bench::AllocationCount allocations;
    bool finished = false;
};

void PlayLevel(bench::PlayedGame& game, PlayedLevel& play) {
    play.steps.clear();
    Clock::time_point start;
    play.allocations = {};
    const int frames = game.PlayUntilResult(kMaxLevelFrames, [&](bool after) {
        if (!after) {
            bench::StartCountingAllocations();
            start = Clock::now();
            return;
        }
        play.steps.push_back(Seconds(Clock::now() - start));
        play.allocations.allocations += bench::StopCountingAllocations().allocations;
    });
    play.finished = frames > 0;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Requests `level` as the level system does after a result (the next level, or the same one
// again for a retry) and plays to its gameplay start.
bool StartLevel(bench::PlayedGame& game, int level) {
    game.RequestLevel(level);
    return game.RunUntilGameplayStart() >= 0;
}

void ReportSteps(benchmark::State& state, const std::vector<double>& steps) {
    state.SetIterationTime(Median(steps));
    state.counters["frames"] = static_cast<double>(steps.size());
    state.counters["max_us"] = *std::max_element(steps.begin(), steps.end()) * 1e6;
}

void ShippedLevel(benchmark::State& state) {
    const int level = bench::LastShippedLevel();
    bench::PlayedGame game(level);
    PlayedLevel play;
    play.steps.reserve(kMaxLevelFrames);
    for (auto _ : state) {
        if (game.RunUntilGameplayStart() < 0) {
            state.SkipWithError("the level did not start");
            return;
        }
        PlayLevel(game, play);
        if (!play.finished) {
            state.SkipWithError("the level showed no result");
            return;
        }
        ReportSteps(state, play.steps);
    }
    state.counters["allocs"] = static_cast<double>(play.allocations.allocations);
    if (bench::TracingAllocations()) {
        std::fprintf(stderr, "ShippedLevel, start to result:\n");
        bench::PrintAllocationSites(stderr);
        bench::ClearAllocationSites();
    }
}
// The iteration's time is the median step of the whole level.
BENCHMARK(ShippedLevel)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Every shipped level in play order on one game, as a player goes through them: each from its
// gameplay start to its result, then a retry of it (the level started again) to its result
// again. Allocations are deterministic, so it runs once: the allocs counter is the sum, and
// the run fails naming the levels that allocated.
void LevelAllocations(benchmark::State& state) {
    const std::vector<std::string>& levels = bench::ShippedLevels();
    bench::PlayedGame game(0);
    PlayedLevel play;
    play.steps.reserve(kMaxLevelFrames);
    std::uint64_t total = 0;
    std::string allocating;
    for (auto _ : state) {
        for (int level = 0; level < static_cast<int>(levels.size()); ++level) {
            const bool started =
                level == 0 ? game.RunUntilGameplayStart() >= 0 : StartLevel(game, level);
            std::uint64_t made = 0;
            for (int attempt = 0; attempt < 2 && started; ++attempt) {
                if (attempt == 1 && !StartLevel(game, level)) break;
                PlayLevel(game, play);
                if (!play.finished) break;
                made += play.allocations.allocations;
            }
            if (!started || !play.finished) {
                state.SkipWithError(
                    (levels[static_cast<std::size_t>(level)] + " did not play to its result")
                        .c_str());
                return;
            }
            total += made;
            if (made > 0)
                allocating +=
                    " " + levels[static_cast<std::size_t>(level)] + ":" + std::to_string(made);
        }
        state.SetIterationTime(1.0);
    }
    state.counters["allocs"] = static_cast<double>(total);
    state.counters["levels"] = static_cast<double>(levels.size());
    if (bench::TracingAllocations()) {
        std::fprintf(stderr, "LevelAllocations, every level and its retry:\n");
        bench::PrintAllocationSites(stderr);
        bench::ClearAllocationSites();
    }
    if (total > 0)
        state.SkipWithError(("allocated " + std::to_string(total) +
                             " times (level:allocations, start to result and retry):" + allocating)
                                .c_str());
}
BENCHMARK(LevelAllocations)
    ->Iterations(1)
    ->Repetitions(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
