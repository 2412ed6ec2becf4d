// Level load time: from a level request (as the level system makes it: current level, then
// the request) to the end of the frame in which that level's gameplay starts, when the old
// level is gone, the new one is instantiated, its track laid out by the track placer and its
// club room in place. Each load follows a finished run of the same level (the result on
// screen), as a retry does.
//
// LevelLoad/<level> and LevelLoad/generated_N: the items of the finished run still stand, and
// the layout reuses them where they stand (a retry).
// LevelLoad/generated_1000_from_idle: every item went idle first; the layout shows them again.
// LevelBuild/generated_1000: the track's items were destroyed first (the placer's pool
// emptied), so the layout builds every item new, as the first start of a level does.
// GameStartHeadless: in one process, the content loaded, the scene built and the first level
// started on the headless back end (the cold start to a presented frame is bench_cold_start).
//
// Counters: frames from the request to the start, heap allocations of one load, items laid out.

#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/game_composition.h"
#include "level_content/level_saved_data.h"
#include "level_content/track_placer.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "shared/asset.h"
#include "shared/asset_list.h"
#include "support/allocation_counter.h"
#include "support/bench_clock.h"
#include "support/played_game.h"
#include "support/shipped_levels.h"

namespace {

using bench::Clock;
using bench::Seconds;

// Generated tracks are loaded as this level (outside the tutorial), with its record replaced.
constexpr int kGeneratedLevel = 2;

// Where the items of the finished run are when the next layout starts: still standing on the
// track (the door was moved to the end), or all idle, as after a run in which the walls and the
// room took every one.
enum class LeftItems { Standing, Idle, Destroyed };

// Clears the finished track into the placer's idle items and, with Destroyed, destroys those.
void ClearTrack(bench::PlayedGame& game, LeftItems left) {
    if (left == LeftItems::Standing) return;
    platform::Transform* items = game.Game().Handles().itemParent.Get();
    auto* placer = items->GetObject().GetComponentInParent<TrackPlacer>();
    if (!placer) return;
    placer->Clear();
    if (left != LeftItems::Destroyed) return;
    platform::Scene& scene = game.World().GetScene();
    for (platform::Transform* child : placer->GetTransform().Children()) {
        if (child->GetObject().Name() != "Idle items") continue;
        std::vector<platform::SceneObject*> idle;
        for (platform::Transform* item : child->Children()) idle.push_back(&item->GetObject());
        for (platform::SceneObject* item : idle) scene.DestroyImmediate(*item);
    }
}

void LevelLoad(benchmark::State& state, int level, int generatedItems, LeftItems left) {
    bench::PlayedGame game(level, generatedItems);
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
        ClearTrack(game, left);
        const Clock::time_point requested = Clock::now();
        bench::StartCountingAllocations();
        game.RequestLevel(level);
        const int took = game.RunUntilGameplayStart();
        const bench::AllocationCount counted = bench::StopCountingAllocations();
        const Clock::time_point started = Clock::now();
        if (took < 0 || game.PlacedItems() != static_cast<int>(game.Track().data.size())) {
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

void GameStartHeadless(benchmark::State& state) {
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

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    benchmark::RegisterBenchmark("GameStartHeadless", GameStartHeadless)
        ->Iterations(3)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    const std::vector<std::string>& levels = bench::ShippedLevels();
    for (int i = 0; i < static_cast<int>(levels.size()); ++i)
        benchmark::RegisterBenchmark(("LevelLoad/" + levels[static_cast<std::size_t>(i)]).c_str(),
                                     LevelLoad, i, 0, LeftItems::Standing)
            ->Iterations(5)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    for (int items : {1000, 8000})
        benchmark::RegisterBenchmark(("LevelLoad/generated_" + std::to_string(items)).c_str(),
                                     LevelLoad, kGeneratedLevel, items, LeftItems::Standing)
            ->Iterations(5)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("LevelBuild/generated_1000", LevelLoad, kGeneratedLevel, 1000,
                                 LeftItems::Destroyed)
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
