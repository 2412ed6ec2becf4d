// The composed game through the real OpenGL renderer off screen (SDL_VIDEODRIVER=offscreen
// where there is no display), as a window run draws it: the longest shipped level played by the
// greedy player, each frame the world's step (scene, canvases, post pass), the copy to the
// window and the swap.
//
// WindowShippedLevel: one such frame. Counted over the steady frames 600 to 1200:
//   steady_allocs: heap allocations a frame asked for by the program on its main thread; the
//     GL driver's own (its shader compiler, its worker threads) are set aside (driver_allocs).
//     The benchmark fails when a steady frame allocates.
//   scene_walks: walks of the scene a frame (Scene::WalkCount); it fails when a frame walks.
//   draws: draw calls of the last frame.
// CLUBDOOR_BENCH_TRACE_ALLOCATIONS=1 prints where the counted allocations come from.
//
// SceneWalks/headless: the same frames on the headless back end, for the walks alone.

#include <cstdio>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/world.h"
#include "support/allocation_counter.h"
#include "support/bench_clock.h"
#include "support/played_game.h"

#if CLUBDOOR_HAS_SDL
#include <SDL2/SDL.h>

#include "platform/backends/gl/gl_render_backend.h"
#include "platform/backends/sdl/font_lookup.h"
#include "platform/backends/sdl/sdl_window.h"
#endif

namespace {

using bench::Clock;
using bench::kShippedLevel;
using bench::kSteadyFrom;
using bench::kSteadyTo;
using bench::Seconds;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

std::uint64_t Walks(bench::PlayedGame& game) {
    return game.World().GetScene().WalkCount();
}

void ReportWalks(benchmark::State& state, std::uint64_t walks) {
    state.counters["scene_walks"] = static_cast<double>(walks) / (kSteadyTo - kSteadyFrom);
}

void SceneWalksHeadless(benchmark::State& state) {
    bench::PlayedGame game(kShippedLevel);
    if (game.RunUntilGameplayStart() < 0) {
        state.SkipWithError("the level did not start");
        return;
    }
    std::uint64_t walks = 0;
    int frame = 0;
    for (auto _ : state) {
        game.Steer();
        const bool steady = frame >= kSteadyFrom && frame < kSteadyTo;
        const std::uint64_t before = Walks(game);
        const Clock::time_point start = Clock::now();
        game.StepWorld();
        state.SetIterationTime(Seconds(Clock::now() - start));
        if (steady) walks += Walks(game) - before;
        ++frame;
    }
    ReportWalks(state, walks);
    if (walks > 0)
        state.SkipWithError(
            ("steady frames walked the scene " + std::to_string(walks) + " times").c_str());
}
BENCHMARK(SceneWalksHeadless)
    ->Name("SceneWalks/headless")
    ->Iterations(kSteadyTo)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

#if CLUBDOOR_HAS_SDL

void WindowShippedLevel(benchmark::State& state) {
    // Off screen where there is no display, as the screenshot mode does.
    std::string error;
    auto window = platform::sdl::SdlWindow::Create(
        platform::sdl::WindowOptions::HiddenRenderTarget(kWidth, kHeight), error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    platform::gl::GlRenderBackend* renderer = nullptr;
    std::unique_ptr<bench::PlayedGame> game;
    try {
        game = std::make_unique<bench::PlayedGame>(kShippedLevel, 0, [&](platform::World& world) {
            platform::gl::RenderBackendOptions options;
            options.fontFile = platform::sdl::FindInterfaceFont(error);
            if (options.fontFile.empty()) return;
            auto backend = platform::gl::GlRenderBackend::Create(options, error);
            if (!backend) return;
            renderer = backend.get();
            world.SetRenderer(std::move(backend));
        });
    } catch (const std::exception& fault) {
        state.SkipWithError(fault.what());
        return;
    }
    if (!renderer) {
        state.SkipWithError(("no renderer: " + error).c_str());
        return;
    }
    int drawableWidth = 0, drawableHeight = 0;
    window->DrawableSize(drawableWidth, drawableHeight);
    renderer->SetPresentSize(drawableWidth, drawableHeight);
    if (game->RunUntilGameplayStart() < 0) {
        state.SkipWithError("the level did not start");
        return;
    }

    bench::AllocationCount steady;
    std::uint64_t walks = 0;
    int frame = 0;
    for (auto _ : state) {
        const bool counted = frame >= kSteadyFrom && frame < kSteadyTo;
        const Clock::time_point start = Clock::now();
        if (counted)
            bench::StartCountingAllocations(bench::CountedAllocations::ProgramOnThisThread);
        const std::uint64_t before = Walks(*game);
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        game->Frame();
        window->Swap();
        if (counted) {
            walks += Walks(*game) - before;
            const bench::AllocationCount made = bench::StopCountingAllocations();
            steady.allocations += made.allocations;
            steady.bytes += made.bytes;
            steady.setAside += made.setAside;
        }
        state.SetIterationTime(Seconds(Clock::now() - start));
        ++frame;
    }
    const double frames = kSteadyTo - kSteadyFrom;
    state.counters["steady_allocs"] = static_cast<double>(steady.allocations) / frames;
    state.counters["steady_alloc_bytes"] = static_cast<double>(steady.bytes) / frames;
    state.counters["driver_allocs"] = static_cast<double>(steady.setAside) / frames;
    state.counters["draws"] = renderer->LastFrameStats().drawCalls;
    ReportWalks(state, walks);
    if (bench::TracingAllocations()) {
        std::fprintf(stderr, "WindowShippedLevel steady frames:\n");
        bench::PrintAllocationSites(stderr);
        bench::ClearAllocationSites();
    }
    if (steady.allocations > 0 || walks > 0)
        state.SkipWithError(("steady frames allocated " + std::to_string(steady.allocations) +
                             " times and walked the scene " + std::to_string(walks) +
                             " times (CLUBDOOR_BENCH_TRACE_ALLOCATIONS=1 shows where)")
                                .c_str());
}
BENCHMARK(WindowShippedLevel)
    ->Iterations(kSteadyTo)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

#endif

}  // namespace

BENCHMARK_MAIN();
