// Clearing a track: the track placer's Clear (as a retry or the next level does it) on a
// generated track of N items laid out by the level start. The cost should grow linearly with N.

#include <benchmark/benchmark.h>

#include "level_content/track_placer.h"
#include "platform/scene_object.h"
#include "platform/transform.h"
#include "support/bench_clock.h"
#include "support/played_game.h"

namespace {

using bench::Clock;
using bench::Seconds;

// Any level outside the tutorial: its record is replaced by the generated track.
constexpr int kLevel = 2;

void TrackClear(benchmark::State& state) {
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
BENCHMARK(TrackClear)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
