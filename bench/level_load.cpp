// Level load time: from a level request (as the level system makes it: current level, then
// the request) to that level's gameplay start, when the old level is gone, the new one is
// instantiated, its track laid out by the track placer and its club room in place. Measured
// for each shipped level and for generated tracks, each time after a finished run of the same
// level (the result on screen), so the old track is cleared as in a retry. The game's start
// (loading the content, building the scene, the first level's start) is measured as ColdStart.
//
// Counters: frames from the request to the start, heap allocations of one load, items laid out.

#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/game_composition.h"
#include "level_content/content_loading.h"
#include "level_content/content_report.h"
#include "level_content/level_saved_data.h"
#include "level_content/track_placer.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "shared/asset.h"
#include "shared/asset_list.h"
#include "support/allocation_counter.h"
#include "support/bench_clock.h"
#include "support/played_game.h"

namespace {

using bench::Clock;
using bench::Seconds;

// Generated tracks are loaded as this level (outside the tutorial), with its record replaced.
constexpr int kGeneratedLevel = 2;

// Where the items of the finished run are when the next layout starts: still standing on the
// track (the door was moved to the end), or all idle, as after a run in which the walls and the
// room took every one.
enum class LeftItems { Standing, Idle };

void LevelLoad(benchmark::State& state, int level, int generatedItems, LeftItems left) {
    bench::PlayedGame game(level, generatedItems);
    Clock::time_point started;
    bench::AllocationCount counted;
    game.onGameplayStart = [&] {
        counted = bench::StopCountingAllocations();
        started = Clock::now();
    };
    if (game.RunUntilGameplayStart() < 0) {
        state.SkipWithError("the level did not start");
        return;
    }
    long frames = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        if (!game.FinishRun()) {
            state.SkipWithError("the run did not end with a result");
            return;
        }
        if (left == LeftItems::Idle) {
            platform::Transform* items = game.Game().Handles().itemParent.Get();
            if (auto* placer = items->GetObject().GetComponentInParent<TrackPlacer>())
                placer->Clear();
        }
        const Clock::time_point requested = Clock::now();
        bench::StartCountingAllocations();
        game.RequestLevel(level);
        const int took = game.RunUntilGameplayStart();
        if (took < 0 || game.PlacedItems() != static_cast<int>(game.Track().data.size())) {
            bench::StopCountingAllocations();
            state.SkipWithError("the requested level did not start with its track");
            return;
        }
        state.SetIterationTime(Seconds(started - requested));
        frames += took;
        allocations += counted.allocations;
    }
    using benchmark::Counter;
    state.counters["frames"] = Counter(static_cast<double>(frames), Counter::kAvgIterations);
    state.counters["allocs"] = Counter(static_cast<double>(allocations), Counter::kAvgIterations);
    state.counters["items"] = static_cast<double>(game.Track().data.size());
}

void ColdStart(benchmark::State& state) {
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        bench::PlayedGame game(0);
        const bool began = game.RunUntilGameplayStart() >= 0;
        state.SetIterationTime(Seconds(Clock::now() - start));
        if (!began) {
            state.SkipWithError("the first level did not start");
            return;
        }
    }
}

// The names of the shipped levels, in play order.
std::vector<std::string> ShippedLevels() {
    AssetRegistry registry;
    ContentReport report;
    LoadContent(CLUBDOOR_DEFAULT_CONTENT, registry, report);
    std::vector<std::string> names;
    if (const auto* set = registry.Find<ObjectList>("levelSet"))
        for (int i = 0; i < set->Count(); ++i)
            if (const auto* level = set->Get(i).Template()) names.push_back(level->Name());
    return names;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    benchmark::RegisterBenchmark("ColdStart", ColdStart)
        ->Iterations(10)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    const std::vector<std::string> levels = ShippedLevels();
    for (int i = 0; i < static_cast<int>(levels.size()); ++i)
        benchmark::RegisterBenchmark(("LevelLoad/" + levels[static_cast<std::size_t>(i)]).c_str(),
                                     LevelLoad, i, 0, LeftItems::Standing)
            ->Iterations(20)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    for (int items : {1000, 8000})
        benchmark::RegisterBenchmark(("LevelLoad/generated_" + std::to_string(items)).c_str(),
                                     LevelLoad, kGeneratedLevel, items, LeftItems::Standing)
            ->Iterations(5)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("LevelLoad/generated_1000_from_idle", LevelLoad, kGeneratedLevel,
                                 1000, LeftItems::Idle)
        ->Iterations(5)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
