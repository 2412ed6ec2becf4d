#include "app/window_runner.h"

#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <utility>

#include "app/app_icon.h"
#include "app/auto_player.h"
#include "app/content_location.h"
#include "app/debug_panel.h"
#include "app/frame_pacer.h"
#include "app/game_composition.h"
#include "app/headless_runner.h"
#include "app/procedural_assets.h"
#include "app/run_driver.h"
#include "app/run_recording.h"
#include "app/run_setup.h"
#include "app/stop_signals.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/devices/audio_service.h"
#include "platform/devices/haptics_service.h"
#include "platform/devices/input.h"
#include "platform/devices/steering_drag.h"
#include "platform/storage/preferences.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"

#if CLUBDOOR_HAS_SDL
#include <SDL2/SDL.h>

#include <signal.h>

#include "platform/backends/gl/gl_render_backend.h"
#include "platform/backends/sdl/debug_overlay.h"
#include "platform/backends/sdl/display_loss.h"
#include "platform/backends/sdl/font_lookup.h"
#include "platform/backends/sdl/png_writer.h"
#include "platform/backends/sdl/process_clock.h"
#include "platform/backends/sdl/sdl_audio.h"
#include "platform/backends/sdl/sdl_event_pump.h"
#include "platform/backends/sdl/sdl_haptics.h"
#include "platform/backends/sdl/sdl_input.h"
#include "platform/backends/sdl/sdl_window.h"
#endif

namespace app {

#if CLUBDOOR_HAS_SDL

namespace {

// The renderer with the program's shaders and the font the content carries (the one fontconfig
// finds when it is missing); nullptr with the reason in `error` when either fails.
std::unique_ptr<platform::gl::GlRenderBackend> StartRenderer(const Options& run,
                                                             std::string& error) {
    platform::gl::RenderBackendOptions options;
    options.fontFile = platform::sdl::FindInterfaceFont(CarriedFont(ContentDir(run)), error);
    if (options.fontFile.empty()) return nullptr;
    PaintPictures();
    return platform::gl::GlRenderBackend::Create(options, error);
}

// The preference keys of the window's size as the player left it (window coordinates).
constexpr const char* kWindowWidthKey = "windowWidth";
constexpr const char* kWindowHeightKey = "windowHeight";
constexpr int kSmallestWindowSide = 16;
constexpr int kLargestWindowSide = 8192;

// The first window: the size the command line (or a replay, or scheduled presses, which are in
// its pixels) fixes; else the size the player left it at, on a smaller screen made smaller;
// else, on the first launch, the largest window of the game's shape on the display.
platform::sdl::WindowOptions FirstWindow(const Options& options, bool sizeFixed,
                                         const platform::Preferences& prefs) {
    platform::sdl::WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    if (sizeFixed) return window;
    const int width = prefs.GetInt(kWindowWidthKey, 0);
    const int height = prefs.GetInt(kWindowHeightKey, 0);
    auto fits = [](int side) { return side >= kSmallestWindowSide && side <= kLargestWindowSide; };
    if (fits(width) && fits(height)) {
        window.width = width;
        window.height = height;
        window.fit = platform::sdl::WindowFit::ShrinkToDisplay;
    } else {
        window.fit = platform::sdl::WindowFit::FillDisplay;
    }
    return window;
}

// One window run, from opening to closing; RunWindow calls its steps in order.
class WindowSession {
public:
    WindowSession(const Options& commandLine, std::ostream& out, std::ostream& errors)
        : commandLine_(commandLine), out_(out), errors_(errors) {}

    // The steps that open the run: each returns kGoOn, or the exit status to stop with.
    static constexpr int kGoOn = 0;
    int ReadReplay();
    int OpenWindow(std::string& unavailable);
    int StartRenderer();
    void StartSoundAndRumble();
    int StartRecorder();
    int StartGame();
    void OpenDebugOverlay();
    void StartDriving();

    bool Running() const { return running_ && !driver_->Done() && !StopSignals::Caught(); }
    // The steps of one frame.
    void PumpEvents();
    void Steer();
    void StepWorld();
    void Present();
    void Pace();

    int Close();
    // The display went away under the window: the run ends as on SIGHUP, whatever step it was
    // in, without touching the window or GL.
    int EndWithoutDisplay();

private:
    void UpdateSizes();
    void ScreenLost(bool lost);
    void PressPauseButton();
    void TapPauseButton();

    const Options& commandLine_;
    std::ostream& out_;
    std::ostream& errors_;
    std::optional<RunReplay> replay_;
    Options options_;
    // The window outlives the world, whose renderer needs its GL context to the end.
    std::unique_ptr<platform::sdl::SdlWindow> window_;
    std::unique_ptr<platform::World> world_;
    platform::sdl::SdlInputBridge bridge_;
    std::unique_ptr<platform::sdl::SdlEventPump> events_;
    platform::sdl::WindowEventHandlers handlers_;
    platform::SteeringDrag steering_;
    platform::gl::GlRenderBackend* screen_ = nullptr;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    // The window's size as the player last set it by hand; remembered when it closes.
    std::optional<std::pair<int, int>> chosenSize_;
    RunRecorder recorder_;
    std::unique_ptr<Game> game_;
    std::unique_ptr<DebugPanel> panel_;
    std::unique_ptr<platform::sdl::DebugOverlay> overlay_;
    std::unique_ptr<RunDriver> driver_;
    bool driven_ = false;
    bool running_ = true;
    bool first_ = true;
    // The pause key was pressed; the tap on the pause button it makes is released on frame
    // pauseTapRelease_ (-1 for none).
    bool pauseRequested_ = false;
    long pauseTapRelease_ = -1;
    long pauseTapReleased_ = -1;
    glm::vec2 pauseTapAt_{0.0f};
    double frequency_ = 1.0;
    std::optional<FramePacer> pacer_;
    Uint64 last_ = 0;
    Uint64 frameStart_ = 0;
    float step_ = 0.0f;
};

int WindowSession::ReadReplay() {
    platform::log::SetMinimumLevel(LogLevel(commandLine_));
    // A replay runs as its recording did, on the recorded steps and input.
    if (!commandLine_.replayFile.empty() && !(replay_ = LoadReplay(commandLine_, errors_)))
        return kBadContent;
    options_ = replay_ ? replay_->RunOptions(commandLine_) : commandLine_;
    return kGoOn;
}

int WindowSession::OpenWindow(std::string& unavailable) {
    // The desktop reads the mouse path. A built-in player needs no other: the touches it
    // injects hold mouse button 0 at the finger, so the window world's input manager and
    // interface read them as a mouse drag, and the world stays the same with or without it.
    world_ = std::make_unique<platform::World>(
        replay_ ? replay_->WorldOptions() : WorldOptionsFor(options_, /*editorMode=*/true));
    const bool sizeFixed = options_.sizeGiven || replay_ || !options_.presses.empty();
    window_ = platform::sdl::SdlWindow::Create(FirstWindow(options_, sizeFixed, world_->Prefs()),
                                               unavailable);
    if (!window_) return kNoWindow;
    constexpr int kIconSize = 64;
    window_->SetIcon(kIconSize, IconPixels(kIconSize));
    events_ = std::make_unique<platform::sdl::SdlEventPump>(*window_, bridge_, world_->GetInput());
    UpdateSizes();
    return kGoOn;
}

int WindowSession::StartRenderer() {
    std::string error;
    // The window is there, so a renderer that cannot start (a shader that does not build, no
    // font) is this program's fault, not the machine's: an error, not a headless run.
    auto renderer = app::StartRenderer(options_, error);
    if (!renderer) {
        errors_ << "clubdoor: the renderer cannot start: " << error << '\n';
        return kCannotRender;
    }
    screen_ = renderer.get();
    screen_->SetPresentSize(drawableWidth_, drawableHeight_);
    world_->SetRenderer(std::move(renderer));
    return kGoOn;
}

void WindowSession::StartSoundAndRumble() {
    std::string error;
    if (auto audio = platform::sdl::SdlAudioBackend::Create(error))
        world_->Audio().SetBackend(std::move(audio));
    else
        platform::log::Warning("no sound: " + error);
    // A phone's pulses on a game controller only when asked for.
    if (options_.rumble)
        if (auto haptics = platform::sdl::SdlHapticsBackend::Create())
            world_->Haptics().SetBackend(std::move(haptics));
}

int WindowSession::StartRecorder() {
    // The file itself is opened at the first frame, once the content has passed.
    if (!options_.recordFile.empty())
        recorder_.Begin(options_.recordFile, options_, *world_, /*mousePath=*/true);
    return kGoOn;
}

int WindowSession::StartGame() {
    game_ = app::StartGame(*world_, options_, errors_);
    if (!game_) return kBadContent;
    platform::log::Info("window: " + std::to_string(drawableWidth_) + "x" +
                        std::to_string(drawableHeight_) + " on " + window_->RendererName());
    return kGoOn;
}

// The developer's overlay, over the game's UI; F1 toggles it.
void WindowSession::OpenDebugOverlay() {
    panel_ = std::make_unique<DebugPanel>(*world_, *game_, recorder_);
    std::string error;
    overlay_ = platform::sdl::DebugOverlay::Create(*window_, error);
    if (overlay_)
        overlay_->SetOpen(options_.dev);
    else if (options_.dev)
        platform::log::Warning("no debug overlay: " + error);
    events_->SetOverlay(overlay_.get());
}

void WindowSession::StartDriving() {
    driven_ = IsDriven(options_);
    driver_ = std::make_unique<RunDriver>(options_, WindowLimits(options_), *world_, *game_,
                                          driven_ ? &out_ : nullptr);
    // While a built-in player drives, the real mouse and fingers would fight it for the drag
    // and the buttons: they are dropped.
    events_->SetIgnorePointer(driver_->HasPlayer() || replay_);
    handlers_.quit = [this] { running_ = false; };
    handlers_.resized = [this] {
        UpdateSizes();
        screen_->SetPresentSize(drawableWidth_, drawableHeight_);
        if (window_->IsPlainWindow()) {
            int width = 0, height = 0;
            window_->WindowSize(width, height);
            chosenSize_ = {width, height};
        }
    };
    handlers_.screenLost = [this](bool lost) { ScreenLost(lost); };
    handlers_.pausePressed = [this] { PressPauseButton(); };
    frequency_ = static_cast<double>(SDL_GetPerformanceFrequency());
    pacer_.emplace(window_->RefreshRate());
    last_ = SDL_GetPerformanceCounter();
}

void WindowSession::UpdateSizes() {
    int windowWidth = 0, windowHeight = 0;
    window_->WindowSize(windowWidth, windowHeight);
    window_->DrawableSize(drawableWidth_, drawableHeight_);
    bridge_.SetSizes(world_->GetInput(), windowWidth, windowHeight, drawableWidth_,
                     drawableHeight_);
}

// Losing the screen pauses the game (its menu opens), as on a phone; a built-in player plays
// on, as it would otherwise stop at a menu nobody closes. A replay pauses where its recording
// did (the pause is in the recording).
void WindowSession::ScreenLost(bool lost) {
    if (driver_->HasPlayer() || replay_) return;
    recorder_.NoteApplicationPaused(lost);
    world_->SetApplicationPaused(lost);
}

void WindowSession::PressPauseButton() {
    if (!replay_) pauseRequested_ = true;
}

// The pause key taps the pause button as a finger would, so the menu opens (and, tapped again,
// closes) by the game's own path, and a recording holds the tap: down on one frame, up on the
// next. A steering drag lifts first (a frame before), or the tap would land at its finger.
// Between levels and on a result the button is gone, and the key does nothing.
void WindowSession::TapPauseButton() {
    if (pauseTapRelease_ >= 0) {
        if (driver_->Frame() < pauseTapRelease_) return;
        pauseTapRelease_ = -1;
        pauseTapReleased_ = driver_->Frame();
        InjectTap(*world_, pauseTapAt_, true);
        return;
    }
    if (!pauseRequested_) return;
    if (steering_.IsDown()) {
        steering_.Release(world_->GetInput());
        return;
    }
    pauseRequested_ = false;
    const platform::SceneObject* button = game_->Handles().pauseButton.Get();
    if (!button || !button->ActiveInHierarchy()) return;
    const auto* rect = button->GetComponent<platform::RectTransform>();
    if (!rect) return;
    pauseTapAt_ = rect->ScreenRect().Center();
    InjectTap(*world_, pauseTapAt_, false);
    pauseTapRelease_ = driver_->Frame() + 1;
}

void WindowSession::PumpEvents() {
    events_->Pump(handlers_);
}

// Keys and controllers steer as a finger would, while the door is the thing to steer: not in
// a replay (its touches are recorded), nor under the pause menu or a result panel, whose
// buttons the finger would press.
void WindowSession::Steer() {
    platform::Input& input = world_->GetInput();
    const GameView& view = game_->View();
    bool panelShown = view.pauseMenuOpen && view.pauseMenuOpen->Value();
    for (const auto& button : game_->Handles().continueButtons)
        panelShown = panelShown || (button && button->GetObject().ActiveInHierarchy());
    // Nor while the pause key's tap is on, nor on the frame it lifts: the menu it opens is only
    // there once that frame has run.
    const bool tapping =
        pauseRequested_ || pauseTapRelease_ >= 0 || pauseTapReleased_ == driver_->Frame();
    if (replay_ || driver_->HasPlayer() || panelShown || tapping) {
        steering_.Release(input);
        return;
    }
    steering_.Update(input, events_->SteeringAxis(), step_);
}

void WindowSession::StepWorld() {
    frameStart_ = SDL_GetPerformanceCounter();
    const float delta = static_cast<float>(static_cast<double>(frameStart_ - last_) / frequency_);
    last_ = frameStart_;
    driver_->SetPressScale(bridge_.DrawablePerWindowPixel());
    driver_->BeforeFrame();
    TapPauseButton();
    // The time service clamps long frames (a dragged window, a breakpoint).
    step_ = first_ ? platform::Time::kFixedStep : delta;
    if (replay_) step_ = replay_->BeforeStep(*world_, driver_->Frame());
    Steer();
    recorder_.BeforeStep(step_);
    world_->Step(step_);
    driver_->AfterFrame();
}

void WindowSession::Present() {
    panel_->Sample(step_, screen_->LastFrameStats().drawCalls);
    if (overlay_) overlay_->Draw(drawableWidth_, drawableHeight_, [&] { panel_->Build(); });
    window_->Swap();
    if (first_) {
        // The start-up time as the player sees it, from launching to the first picture.
        const long startMs = std::lround(platform::sdl::MillisecondsSinceProcessStart());
        platform::log::Info("window: first frame presented " + std::to_string(startMs) +
                            " ms after the process started");
    }
    first_ = false;
}

// Without vsync the swap returns at once; never run faster than the display.
void WindowSession::Pace() {
    const double busy = static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) / frequency_;
    if (const double sleep = pacer_->SleepAfter(busy); sleep > 0.0)
        SDL_Delay(static_cast<Uint32>(sleep * 1000.0));
}

int WindowSession::Close() {
    if (chosenSize_ && !replay_) {
        world_->Prefs().SetInt(kWindowWidthKey, chosenSize_->first);
        world_->Prefs().SetInt(kWindowHeightKey, chosenSize_->second);
    }
    world_->Quit();
    const bool traceWritten = driver_->Finish();
    const bool recordingWritten = recorder_.Finish();
    if (driven_) out_ << driver_->SummaryLine() << '\n';
    platform::log::Info("window: closed after " + std::to_string(driver_->Frame()) + " frames");
    return FinishedRunStatus(*world_, traceWritten && recordingWritten);
}

int WindowSession::EndWithoutDisplay() {
    StopSignals::StopAsBy(SIGHUP);
    int status = StopSignals::ExitStatus();
    if (driver_)
        status = Close();
    else if (world_)
        world_->Quit();
    out_.flush();
    errors_.flush();
    return status;
}

}  // namespace

int RunWindow(const Options& commandLine, std::ostream& out, std::ostream& errors,
              std::string& unavailable) {
    // Before the window: SDL then leaves these signals to us, SIGHUP among them.
    const StopSignals stopSignals;
    WindowSession run(commandLine, out, errors);
    const platform::sdl::DisplayLossHandler displayLoss([&run] { return run.EndWithoutDisplay(); });
    int status = run.ReadReplay();
    if (status == WindowSession::kGoOn) status = run.OpenWindow(unavailable);
    if (status == WindowSession::kGoOn) status = run.StartRenderer();
    if (status == WindowSession::kGoOn) {
        run.StartSoundAndRumble();
        status = run.StartRecorder();
    }
    if (status == WindowSession::kGoOn) status = run.StartGame();
    if (status != WindowSession::kGoOn) return status;
    run.OpenDebugOverlay();
    run.StartDriving();
    while (run.Running()) {
        run.PumpEvents();
        if (!run.Running()) break;
        run.StepWorld();
        run.Present();
        run.Pace();
    }
    return run.Close();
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
        auto backend = StartRenderer(run, error);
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
