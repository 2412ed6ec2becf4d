#include "app/window_runner.h"

#include <cmath>
#include <memory>
#include <optional>
#include <ostream>

#include "app/debug_panel.h"
#include "app/frame_pacer.h"
#include "app/game_composition.h"
#include "app/headless_runner.h"
#include "app/leak_check.h"
#include "app/run_driver.h"
#include "app/run_recording.h"
#include "app/run_setup.h"
#include "app/stop_signals.h"
#include "platform/core/log.h"
#include "platform/devices/audio_service.h"
#include "platform/devices/haptics_service.h"
#include "platform/devices/input.h"
#include "platform/world.h"

#if CLUBDOOR_HAS_SDL
#include <SDL2/SDL.h>

#include "platform/backends/gl/gl_render_backend.h"
#include "platform/backends/sdl/debug_overlay.h"
#include "platform/backends/sdl/font_lookup.h"
#include "platform/backends/sdl/png_writer.h"
#include "platform/backends/sdl/process_clock.h"
#include "platform/backends/sdl/sdl_audio.h"
#include "platform/backends/sdl/sdl_haptics.h"
#include "platform/backends/sdl/sdl_input.h"
#include "platform/backends/sdl/sdl_window.h"
#endif

namespace app {

#if CLUBDOOR_HAS_SDL

namespace {

// The renderer with the program's shaders and the font fontconfig finds; nullptr with the
// reason in `error` when either fails.
std::unique_ptr<platform::gl::GlRenderBackend> StartRenderer(std::string& error) {
    platform::gl::RenderBackendOptions options;
    options.fontFile = platform::sdl::FindInterfaceFont(error);
    if (options.fontFile.empty()) return nullptr;
    KeepGlDriverForLeakCheck();
    return platform::gl::GlRenderBackend::Create(options, error);
}

bool IsPointerEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return true;
        default:
            return false;
    }
}

}  // namespace

int RunWindow(const Options& commandLine, std::ostream& out, std::ostream& errors,
              std::string& unavailable) {
    platform::log::SetMinimumLevel(LogLevel(commandLine));
    // Before the window: SDL then leaves these signals to us, SIGHUP among them.
    const StopSignals stopSignals;
    // A replay runs as its recording did, on the recorded steps and input.
    std::optional<RunReplay> replay;
    if (!commandLine.replayFile.empty() && !(replay = LoadReplay(commandLine, errors)))
        return kBadContent;
    const Options options = replay ? replay->RunOptions(commandLine) : commandLine;
    platform::sdl::WindowOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    auto window = platform::sdl::SdlWindow::Create(windowOptions, unavailable);
    if (!window) return kNoWindow;

    // The desktop reads the mouse path. A built-in player needs no other: the touches it
    // injects hold mouse button 0 at the finger, so the window world's input manager and
    // interface read them as a mouse drag, and the world stays the same with or without it.
    platform::World world(replay ? replay->WorldOptions()
                                 : WorldOptionsFor(options, /*editorMode=*/true));
    platform::Input& input = world.GetInput();
    platform::sdl::SdlInputBridge bridge;
    int drawableWidth = 0, drawableHeight = 0;
    auto updateSizes = [&] {
        int windowWidth = 0, windowHeight = 0;
        window->WindowSize(windowWidth, windowHeight);
        window->DrawableSize(drawableWidth, drawableHeight);
        bridge.SetSizes(input, windowWidth, windowHeight, drawableWidth, drawableHeight);
    };
    updateSizes();

    std::string error;
    // The window is there, so a renderer that cannot start (a shader that does not build, no
    // font) is this program's fault, not the machine's: an error, not a headless run.
    auto renderer = StartRenderer(error);
    if (!renderer) {
        errors << "clubdoor: the renderer cannot start: " << error << '\n';
        return kCannotRender;
    }
    platform::gl::GlRenderBackend& screen = *renderer;
    screen.SetPresentSize(drawableWidth, drawableHeight);
    world.SetRenderer(std::move(renderer));
    if (auto audio = platform::sdl::SdlAudioBackend::Create(error))
        world.Audio().SetBackend(std::move(audio));
    else
        platform::log::Warning("no sound: " + error);
    if (auto haptics = platform::sdl::SdlHapticsBackend::Create())
        world.Haptics().SetBackend(std::move(haptics));

    RunRecorder recorder;
    if (!options.recordFile.empty())
        recorder.Begin(options.recordFile, options, world, /*mousePath=*/true);
    auto game = StartGame(world, options, errors);
    if (!game) return kBadContent;
    platform::log::Info("window: " + std::to_string(drawableWidth) + "x" +
                        std::to_string(drawableHeight) + " on " + window->RendererName());

    // The developer's overlay, over the game's UI; F1 toggles it.
    DebugPanel panel(world, *game, recorder);
    auto overlay = platform::sdl::DebugOverlay::Create(*window, error);
    if (overlay)
        overlay->SetOpen(options.dev);
    else if (options.dev)
        platform::log::Warning("no debug overlay: " + error);

    const bool driven = IsDriven(options);
    RunDriver driver(options, WindowLimits(options), world, *game, driven ? &out : nullptr);
    // While a built-in player drives, the real mouse and fingers would fight it for the drag
    // and the buttons: they are dropped.
    const bool ignorePointer = driver.HasPlayer() || replay;
    // Losing the screen pauses the game (its menu opens), as on a phone; a built-in player
    // plays on, as it would otherwise stop at a menu nobody closes. A replay pauses where its
    // recording did (the pause is in the recording).
    auto screenLost = [&](bool lost) {
        if (driver.HasPlayer() || replay) return;
        recorder.NoteApplicationPaused(lost);
        world.SetApplicationPaused(lost);
    };

    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const FramePacer pacer(window->RefreshRate());
    Uint64 last = SDL_GetPerformanceCounter();
    bool running = true;
    bool first = true;
    while (running && !driver.Done() && !StopSignals::Caught()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (overlay && overlay->HandleEvent(event)) continue;
            if (ignorePointer && IsPointerEvent(event)) continue;
            if (bridge.Handle(event, input)) continue;
            if (event.type == SDL_QUIT) {
                running = false;
            } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) {
                running = false;
            } else if (event.type == SDL_APP_WILLENTERBACKGROUND) {
                screenLost(true);
            } else if (event.type == SDL_APP_DIDENTERFOREGROUND) {
                screenLost(false);
            } else if (event.type == SDL_WINDOWEVENT) {
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        updateSizes();
                        screen.SetPresentSize(drawableWidth, drawableHeight);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        screenLost(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        screenLost(false);
                        break;
                    default:
                        break;
                }
            }
        }
        if (!running) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        const float delta = static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
        driver.SetPressScale(bridge.DrawablePerWindowPixel());
        driver.BeforeFrame();
        // The time service clamps long frames (a dragged window, a breakpoint).
        float step = first ? platform::Time::kFixedStep : delta;
        if (replay) step = replay->BeforeStep(world, driver.Frame());
        recorder.BeforeStep(step);
        world.Step(step);
        driver.AfterFrame();
        panel.Sample(step, screen.LastFrameStats().drawCalls);
        if (overlay) overlay->Draw(drawableWidth, drawableHeight, [&] { panel.Build(); });
        window->Swap();
        if (first) {
            // The start-up time as the player sees it, from launching to the first picture.
            const long startMs = std::lround(platform::sdl::MillisecondsSinceProcessStart());
            platform::log::Info("window: first frame presented " + std::to_string(startMs) +
                                " ms after the process started");
        }
        first = false;
        // Without vsync the swap returns at once; never run faster than the display.
        const double busy = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        if (const double sleep = pacer.SleepAfter(busy); sleep > 0.0)
            SDL_Delay(static_cast<Uint32>(sleep * 1000.0));
    }
    world.Quit();
    const bool traceWritten = driver.Finish();
    const bool recordingWritten = recorder.Finish();
    if (driven) out << driver.SummaryLine() << '\n';
    platform::log::Info("window: closed after " + std::to_string(driver.Frame()) + " frames");
    return FinishedRunStatus(world, traceWritten && recordingWritten);
}

int RunScreenshot(const Options& options, std::ostream& out, std::ostream& errors) {
    Options run = options;
    run.mode = Mode::Headless;
    if (!run.frames) run.frames = kScreenshotFrames;

    std::string error;
    auto window = platform::sdl::SdlWindow::Create(
        platform::sdl::WindowOptions::HiddenRenderTarget(options.width, options.height), error);
    if (!window) {
        errors << "clubdoor: cannot render a screenshot: " << error << '\n';
        return kCannotRender;
    }

    HeadlessRunner runner(run);
    platform::gl::GlRenderBackend* renderer = nullptr;
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
    int draws = 0;
    runner.prepareWorld = [&](platform::World& world) {
        auto backend = StartRenderer(error);
        if (!backend) {
            errors << "clubdoor: cannot render a screenshot: " << error << '\n';
            return false;
        }
        renderer = backend.get();
        world.SetRenderer(std::move(backend));
        return true;
    };
    runner.finishWorld = [&](platform::World&) {
        if (!renderer) return;
        pixels = renderer->ReadScreen(width, height);
        draws = renderer->LastFrameStats().drawCalls;
    };
    const int status = runner.Run(out, errors);
    // A run stopped by a signal or refused writes no picture; one whose other outputs failed
    // still does.
    if (status != 0 && status != kOutputNotWritten) return status;
    if (!platform::sdl::WritePng(options.screenshotFile, width, height, pixels, error)) {
        errors << "clubdoor: " << error << '\n';
        return pixels.empty() ? kCannotRender : kOutputNotWritten;
    }
    out << "screenshot=" << options.screenshotFile << " size=" << width << 'x' << height
        << " draws=" << draws << " renderer=" << window->RendererName() << '\n';
    return status;
}

#else

int RunWindow(const Options&, std::ostream&, std::ostream&, std::string& unavailable) {
    unavailable = "this build has no SDL back end";
    return kNoWindow;
}

int RunScreenshot(const Options&, std::ostream&, std::ostream& errors) {
    errors << "clubdoor: cannot render a screenshot: this build has no SDL back end\n";
    return kCannotRender;
}

#endif

}  // namespace app
