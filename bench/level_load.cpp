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
// emptied) and a frame played so that their memory went back, so the layout builds every item
// new, as the first start of a level does.
// LevelBuild/generated_1000/fresh_process: each repetition a new process (this program started
// again with --build-once): the game composed, its level played once on an empty track (no item
// of any kind built yet), then the generated track of 1,000 items requested and measured: the
// first items the process ever builds.
// GameStartHeadless: in one process, the content loaded, the scene built and the first level
// started on the headless back end (the cold start to a presented frame is bench_cold_start).
//
// Counters: frames from the request to the start, heap allocations of one load, items laid out.
// The allocations are counted in one more load after the timed ones (counting costs time on
// every allocation, so the clock never runs while it counts).

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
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

extern char** environ;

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

// One load: the request to the end of the frame the gameplay starts in; its time, or with
// `countAllocations` its allocations.
struct Load {
    double seconds = 0.0;
    std::uint64_t allocations = 0;
    int frames = -1;
};

Load MeasureLoad(bench::PlayedGame& game, int level, bool countAllocations) {
    Load load;
    if (countAllocations) bench::StartCountingAllocations();
    const Clock::time_point requested = Clock::now();
    game.RequestLevel(level);
    load.frames = game.RunUntilGameplayStart();
    load.seconds = Seconds(Clock::now() - requested);
    if (countAllocations) load.allocations = bench::StopCountingAllocations().allocations;
    if (game.PlacedItems() != static_cast<int>(game.Track().data.size())) load.frames = -1;
    return load;
}

void LevelLoad(benchmark::State& state, int level, int generatedItems, LeftItems left) {
    bench::PlayedGame game(level, generatedItems);
    if (game.RunUntilGameplayStart() < 0) {
        state.SkipWithError("the level did not start");
        return;
    }
    auto loadAgain = [&](bool countAllocations) {
        Load load;
        if (!game.FinishRun()) return load;
        ClearTrack(game, left);
        // The destroyed items' memory goes back at the end of a frame; the result screen's
        // frame does it here, outside the clock (a first start has nothing to release).
        if (left == LeftItems::Destroyed) game.StepWorld();
        return MeasureLoad(game, level, countAllocations);
    };
    long frames = 0;
    for (auto _ : state) {
        const Load load = loadAgain(false);
        if (load.frames < 0) {
            state.SkipWithError("the requested level did not end and start again with its track");
            return;
        }
        state.SetIterationTime(load.seconds);
        frames += load.frames;
    }
    const Load counted = loadAgain(true);
    if (bench::TracingAllocations()) {
        std::fprintf(stderr, "allocations of one load of level %d:\n", level);
        bench::PrintAllocationSites(stderr);
        bench::ClearAllocationSites();
    }
    using benchmark::Counter;
    state.counters["frames"] = Counter(static_cast<double>(frames), Counter::kAvgIterations);
    state.counters["allocs"] = static_cast<double>(counted.allocations);
    state.counters["items"] = static_cast<double>(game.Track().data.size());
}

constexpr const char* kBuildOnce = "--build-once";
constexpr const char* kCount = "count";

// The child of LevelBuildFreshProcess: plays the generated level once with its track emptied,
// so that nothing of any item kind is built, then builds the 1,000 items and prints
// "<seconds> <allocations> <frames>" (allocations counted only with `countAllocations`, the
// time then not representative). Returns the process's exit status.
int BuildOnce(bool countAllocations) {
    bench::PlayedGame game(kGeneratedLevel, 1000);
    std::vector<CharacterData> items = std::move(game.Track().data);
    game.Track().data.clear();
    if (game.RunUntilGameplayStart() < 0 || game.PlacedItems() != 0 || !game.FinishRun()) {
        std::fprintf(stderr, "the empty level did not start and end\n");
        return 1;
    }
    game.Track().data = std::move(items);
    const Load load = MeasureLoad(game, kGeneratedLevel, countAllocations);
    if (load.frames < 0) {
        std::fprintf(stderr, "the generated level did not start with its track\n");
        return 1;
    }
    std::printf("%.9f %llu %d\n", load.seconds, static_cast<unsigned long long>(load.allocations),
                load.frames);
    return 0;
}

// Starts this program again with --build-once (and "count") and reads its figures; an error
// text on failure.
std::string RunBuildOnce(Load& load, bool countAllocations) {
    int output[2];
    if (pipe(output) != 0) return "no pipe";
    std::string self(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (length <= 0) return "cannot find this program";
    self.resize(static_cast<std::size_t>(length));
    std::string flag = kBuildOnce;
    std::string count = kCount;
    char* argv[] = {self.data(), flag.data(), countAllocations ? count.data() : nullptr, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (spawned != 0) {
        close(output[0]);
        return std::string("cannot start the child: ") + std::strerror(spawned);
    }
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = read(output[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    close(output[0]);
    int status = 0;
    waitpid(child, &status, 0);
    unsigned long long allocations = 0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(text.c_str(), "%lf %llu %d", &load.seconds, &allocations, &load.frames) != 3)
        return "the child did not build the level: " + text;
    load.allocations = allocations;
    return {};
}

void LevelBuildFreshProcess(benchmark::State& state) {
    long frames = 0;
    for (auto _ : state) {
        Load load;
        if (const std::string error = RunBuildOnce(load, false); !error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(load.seconds);
        frames += load.frames;
    }
    Load counted;
    if (const std::string error = RunBuildOnce(counted, true); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    using benchmark::Counter;
    state.counters["frames"] = Counter(static_cast<double>(frames), Counter::kAvgIterations);
    state.counters["allocs"] = static_cast<double>(counted.allocations);
    state.counters["items"] = 1000;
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
    if (argc >= 2 && std::strcmp(argv[1], kBuildOnce) == 0)
        return BuildOnce(argc == 3 && std::strcmp(argv[2], kCount) == 0);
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
    benchmark::RegisterBenchmark("LevelBuild/generated_1000/fresh_process", LevelBuildFreshProcess)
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
