// The composed game through the real OpenGL renderer off screen (SDL_VIDEODRIVER=offscreen
// where there is no display) and the SDL sound device (SDL_AUDIODRIVER=dummy where there is
// none), as a window run draws and plays it: each frame the events polled, the greedy
// player's touch, the world's step (scene, canvases, post pass) and the swap.
//
// WindowShippedLevel: the last level of the shipped set (read from the set) from its gameplay
// start to its result on screen; the iteration's time is the median frame of the whole level.
// Counted over all its frames:
//   allocs: heap allocations (malloc, calloc, realloc and operator new) of the steps and swaps
//     on the main thread asked for by the program (the built-in player's steering is left out);
//     driver_allocs: those the libraries (the GL driver, SDL) asked for on the main thread;
//     thread_allocs: those of other threads (the driver's workers).
//   scene_walks: walks of the scene (Scene::WalkCount) over the whole level.
//   draws, max_draws: draw calls of a frame, the median and the most.
// CLUBDOOR_BENCH_TRACE_ALLOCATIONS=1 prints where the program's allocations come from.
//
// WindowFrame/N: a generated track of N items (as FrameCost/N), 600 frames after the reveal;
// the iteration's time is the median frame. Its growth from 1,000 to 10,000 items is what the
// items out of sight cost the renderer.
//
// WindowLevelAllocations: every shipped level from its start to its result, and a retry of the
// last one, in one window game; fails when the program allocated on the main thread.
//
// SceneWalks/headless: the last level's frames on the headless back end, for the walks alone.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/world.h"
#include "support/allocation_counter.h"
#include "support/bench_clock.h"
#include "support/played_game.h"
#include "support/shipped_levels.h"

#if CLUBDOOR_HAS_SDL
#include <SDL2/SDL.h>

#include "platform/backends/gl/gl_render_backend.h"
#include "platform/backends/sdl/font_lookup.h"
#include "platform/backends/sdl/sdl_audio.h"
#include "platform/backends/sdl/sdl_window.h"
#endif

namespace {

using bench::Clock;
using bench::Seconds;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
// More than any level takes from its start to its result.
constexpr int kMaxLevelFrames = 20000;
// Past the 2 s reveal of a generated level, then ten seconds of play.
constexpr int kWarmUpFrames = 150;
constexpr int kMeasuredFrames = 600;
// Any level outside the tutorial: its record is replaced by the generated track.
constexpr int kGeneratedLevel = 2;

std::uint64_t Walks(bench::PlayedGame& game) {
    return game.World().GetScene().WalkCount();
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

void SceneWalksHeadless(benchmark::State& state) {
    bench::PlayedGame game(bench::LastShippedLevel());
    std::uint64_t walks = 0;
    int frames = 0;
    for (auto _ : state) {
        if (game.RunUntilGameplayStart() < 0) {
            state.SkipWithError("the level did not start");
            return;
        }
        const std::uint64_t before = Walks(game);
        const Clock::time_point start = Clock::now();
        frames = game.PlayUntilResult(kMaxLevelFrames);
        if (frames < 0) {
            state.SkipWithError("the level showed no result");
            return;
        }
        state.SetIterationTime(Seconds(Clock::now() - start) / frames);
        walks = Walks(game) - before;
    }
    state.counters["scene_walks"] = static_cast<double>(walks);
}
BENCHMARK(SceneWalksHeadless)
    ->Name("SceneWalks/headless")
    ->Iterations(1)
    ->Repetitions(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

#if CLUBDOOR_HAS_SDL

// The game on the real renderer in a hidden window of the phone's size.
struct WindowGame {
    std::unique_ptr<platform::sdl::SdlWindow> window;
    platform::gl::GlRenderBackend* renderer = nullptr;
    std::unique_ptr<bench::PlayedGame> game;
    std::string error;

    WindowGame(int level, int generatedItems) {
        window = platform::sdl::SdlWindow::Create(
            platform::sdl::WindowOptions::HiddenRenderTarget(kWidth, kHeight), error);
        if (!window) {
            error = "no window: " + error;
            return;
        }
        try {
            game = std::make_unique<bench::PlayedGame>(
                level, generatedItems, [&](platform::World& world) {
                    platform::gl::RenderBackendOptions options;
                    options.fontFile = platform::sdl::FindInterfaceFont(error);
                    if (options.fontFile.empty()) return;
                    auto backend = platform::gl::GlRenderBackend::Create(options, error);
                    if (!backend) return;
                    renderer = backend.get();
                    world.SetRenderer(std::move(backend));
                    // The sound device as a window run has it: a clip readied for it late
                    // would be converted at its first play.
                    std::string noSound;
                    if (auto audio = platform::sdl::SdlAudioBackend::Create(noSound))
                        world.Audio().SetBackend(std::move(audio));
                });
        } catch (const std::exception& fault) {
            error = fault.what();
            return;
        }
        if (!renderer) {
            error = "no renderer: " + error;
            return;
        }
        int drawableWidth = 0, drawableHeight = 0;
        window->DrawableSize(drawableWidth, drawableHeight);
        renderer->SetPresentSize(drawableWidth, drawableHeight);
    }

    bool Ready() const { return renderer && game; }

    /// One window frame: events, the player's touch, the world's step, the swap. With
    /// `counted`, the allocations of the step and the swap (not the built-in player's, which
    /// the game does not have) are added to it.
    void Frame(bench::AllocationCount* counted = nullptr) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        game->Steer();
        if (counted)
            bench::StartCountingAllocations(bench::CountedAllocations::ProgramOnThisThread);
        game->StepWorld();
        window->Swap();
        if (!counted) return;
        const bench::AllocationCount made = bench::StopCountingAllocations();
        counted->allocations += made.allocations;
        counted->bytes += made.bytes;
        counted->libraries += made.libraries;
        counted->otherThreads += made.otherThreads;
    }
};

void WindowShippedLevel(benchmark::State& state) {
    WindowGame window(bench::LastShippedLevel(), 0);
    if (!window.Ready()) {
        state.SkipWithError(window.error.c_str());
        return;
    }
    bench::PlayedGame& game = *window.game;
    std::vector<double> frames;
    std::vector<double> draws;
    frames.reserve(kMaxLevelFrames);
    draws.reserve(kMaxLevelFrames);
    bench::AllocationCount counted;
    std::uint64_t walks = 0;
    for (auto _ : state) {
        if (game.RunUntilGameplayStart() < 0) {
            state.SkipWithError("the level did not start");
            return;
        }
        frames.clear();
        draws.clear();
        const std::uint64_t walksBefore = Walks(game);
        counted = {};
        bool shown = false;
        for (int frame = 0; frame < kMaxLevelFrames && !shown; ++frame) {
            const Clock::time_point start = Clock::now();
            window.Frame(&counted);
            frames.push_back(Seconds(Clock::now() - start));
            draws.push_back(window.renderer->LastFrameStats().drawCalls);
            shown = game.ResultShown();
        }
        walks = Walks(game) - walksBefore;
        if (!shown) {
            state.SkipWithError("the level showed no result");
            return;
        }
        state.SetIterationTime(Median(frames));
    }
    const double count = static_cast<double>(frames.size());
    state.counters["frames"] = count;
    state.counters["max_ms"] = *std::max_element(frames.begin(), frames.end()) * 1e3;
    state.counters["allocs"] = static_cast<double>(counted.allocations);
    state.counters["driver_allocs"] = static_cast<double>(counted.libraries) / count;
    state.counters["thread_allocs"] = static_cast<double>(counted.otherThreads) / count;
    state.counters["draws"] = Median(draws);
    state.counters["max_draws"] = *std::max_element(draws.begin(), draws.end());
    state.counters["scene_walks"] = static_cast<double>(walks);
    if (bench::TracingAllocations()) {
        std::fprintf(stderr, "WindowShippedLevel, start to result:\n");
        bench::PrintAllocationSites(stderr);
        bench::ClearAllocationSites();
    }
    state.SetLabel(window.window->RendererName());
}
BENCHMARK(WindowShippedLevel)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Every shipped level in play order on one window game, each from its gameplay start to its
// result on screen, then the last one again (a retry): the program's allocations on the main
// thread over all their frames (the driver's apart, a frame). Deterministic, so it runs once;
// it fails naming the levels that allocated.
void WindowLevelAllocations(benchmark::State& state) {
    WindowGame window(0, 0);
    if (!window.Ready()) {
        state.SkipWithError(window.error.c_str());
        return;
    }
    bench::PlayedGame& game = *window.game;
    const std::vector<std::string>& levels = bench::ShippedLevels();
    const int last = static_cast<int>(levels.size()) - 1;
    bench::AllocationCount all;
    long frames = 0;
    std::string allocating;
    for (auto _ : state) {
        for (int play = 0; play <= last + 1; ++play) {
            const int level = std::min(play, last);
            if (play > 0) game.RequestLevel(level);
            if (game.RunUntilGameplayStart() < 0) {
                state.SkipWithError(
                    (levels[static_cast<std::size_t>(level)] + " did not start").c_str());
                return;
            }
            bench::AllocationCount counted;
            bool shown = false;
            for (int frame = 0; frame < kMaxLevelFrames && !shown; ++frame, ++frames) {
                window.Frame(&counted);
                shown = game.ResultShown();
            }
            if (!shown) {
                state.SkipWithError(
                    (levels[static_cast<std::size_t>(level)] + " showed no result").c_str());
                return;
            }
            all.allocations += counted.allocations;
            all.libraries += counted.libraries;
            all.otherThreads += counted.otherThreads;
            if (counted.allocations > 0)
                allocating += " " + levels[static_cast<std::size_t>(level)] +
                              (play > last ? " again" : "") + ":" +
                              std::to_string(counted.allocations);
        }
        state.SetIterationTime(1.0);
    }
    const double count = static_cast<double>(std::max(frames, 1L));
    state.counters["allocs"] = static_cast<double>(all.allocations);
    state.counters["driver_allocs"] = static_cast<double>(all.libraries) / count;
    state.counters["thread_allocs"] = static_cast<double>(all.otherThreads) / count;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["levels"] = static_cast<double>(levels.size());
    if (bench::TracingAllocations()) {
        std::fprintf(stderr, "WindowLevelAllocations, every level and a retry of the last:\n");
        bench::PrintAllocationSites(stderr);
        bench::ClearAllocationSites();
    }
    state.SetLabel(window.window->RendererName());
    if (all.allocations > 0)
        state.SkipWithError(("allocated " + std::to_string(all.allocations) +
                             " times (level:allocations):" + allocating)
                                .c_str());
}
BENCHMARK(WindowLevelAllocations)
    ->Iterations(1)
    ->Repetitions(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void WindowFrame(benchmark::State& state) {
    const int items = static_cast<int>(state.range(0));
    WindowGame window(kGeneratedLevel, items);
    if (!window.Ready()) {
        state.SkipWithError(window.error.c_str());
        return;
    }
    bench::PlayedGame& game = *window.game;
    if (game.RunUntilGameplayStart() < 0 || game.PlacedItems() != items) {
        state.SkipWithError("the level did not start with the generated track");
        return;
    }
    std::vector<double> frames;
    frames.reserve(kMeasuredFrames);
    for (auto _ : state) {
        for (int frame = 0; frame < kWarmUpFrames; ++frame) window.Frame();
        frames.clear();
        for (int frame = 0; frame < kMeasuredFrames; ++frame) {
            const Clock::time_point start = Clock::now();
            window.Frame();
            frames.push_back(Seconds(Clock::now() - start));
        }
        state.SetIterationTime(Median(frames));
    }
    if (!game.RunOn()) state.SkipWithError("the run ended while measured: the track is too short");
    state.counters["draws"] = window.renderer->LastFrameStats().drawCalls;
    state.SetLabel(window.window->RendererName());
}
BENCHMARK(WindowFrame)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

#endif

}  // namespace

BENCHMARK_MAIN();
