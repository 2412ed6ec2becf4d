// Clearing a track: the track placer's Clear (as a retry or the next level does it) on a
// generated track of N items laid out by the level start. The cost should grow linearly with N.
//
// Each size is measured twice. "Hot" clears right after the layout, while a 1,000-item track
// (about 7 MB) is still in the cache and a 10,000-item one cannot be: that ratio is the table's
// figure, and it also holds the difference between the cache and main memory. "Cold" empties
// the caches first, so that both sizes wait on main memory alike: that ratio shows how the work
// itself grows with the track.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "level_content/track_placer.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "support/bench_clock.h"
#include "support/played_game.h"

namespace {

using bench::Clock;
using bench::Seconds;

// Any level outside the tutorial: its record is replaced by the generated track.
constexpr int kLevel = 2;

// Several times the last-level cache of any machine the benchmark runs on.
constexpr std::size_t kEvictionBytes = std::size_t{256} << 20;

// Writes one word of every cache line of a buffer far larger than the caches, so that none of
// the track's memory is left in them.
void EvictCaches() {
    static std::vector<std::uint64_t> buffer(kEvictionBytes / sizeof(std::uint64_t));
    constexpr std::size_t kWordsALine = 64 / sizeof(std::uint64_t);
    for (std::size_t i = 0; i < buffer.size(); i += kWordsALine) buffer[i] += 1;
    benchmark::ClobberMemory();
}

void TrackClear(benchmark::State& state, bool cold) {
    const int items = static_cast<int>(state.range(0));
    bench::PlayedGame game(kLevel, items);
    if (game.RunUntilGameplayStart() < 0 || game.PlacedItems() != items) {
        state.SkipWithError("the level did not start with the generated track");
        return;
    }
    platform::Transform* itemParent = game.Game().Handles().itemParent.Get();
    TrackPlacer* placer = itemParent->GetObject().GetComponentInParent<TrackPlacer>();
    if (!placer) {
        state.SkipWithError("no track placer above the items");
        return;
    }
    for (auto _ : state) {
        // A fresh track each time, laid out as the level start does it (not timed).
        if (game.PlacedItems() == 0) {
            placer->PlaceItemsOnTrack(game.Track());
            game.StepWorld();  // the items take their places in the physics world
        }
        if (game.PlacedItems() != items) {
            state.SkipWithError("the track was not laid out again");
            return;
        }
        if (cold) EvictCaches();
        const Clock::time_point start = Clock::now();
        placer->Clear();
        state.SetIterationTime(Seconds(Clock::now() - start));
        if (game.PlacedItems() != 0) {
            state.SkipWithError("the track was not cleared");
            return;
        }
        // The memory waits for the end of the frame.
        game.StepWorld();
    }
}

void TrackClearHot(benchmark::State& state) {
    TrackClear(state, false);
}
void TrackClearCold(benchmark::State& state) {
    TrackClear(state, true);
}

BENCHMARK(TrackClearHot)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(9)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(TrackClearCold)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(9)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
