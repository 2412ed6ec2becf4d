#include "app/web/web_runner.h"

#include <memory>
#include <ostream>
#include <string>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "app/game_composition.h"
#include "app/procedural_assets.h"
#include "app/run_driver.h"
#include "app/run_setup.h"
#include "platform/backends/gl/gl_render_backend.h"
#include "platform/backends/web/web_audio.h"
#include "platform/backends/web/web_canvas.h"
#include "platform/backends/web/web_haptics.h"
#include "platform/backends/web/web_input.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/devices/audio_service.h"
#include "platform/devices/haptics_service.h"
#include "platform/devices/input.h"
#include "platform/ui/ui_system.h"
#include "platform/world.h"

namespace app {
namespace {

// Where the page's data file puts the font (the shaders are built into the program).
constexpr const char* kFontFile = "/fonts/DejaVuSans.ttf";

// Multisampling stays while the page keeps this many frames a second with it, measured over
// windows of kWatchMs once kSettlingFrames have passed (loading, first uploads).
constexpr double kLeastFrameRate = 50.0;
constexpr double kWatchMs = 2000.0;
constexpr long kSettlingFrames = 60;
// A longer frame is a pause of the page (hidden, a dialog), not its speed: the window restarts.
constexpr double kLongestWatchedFrameMs = 1000.0;

// clang-format off
// While the page's frame loop runs, main has returned but the run has not ended.
EM_JS(void, ClubDoorLoopStarted, (), {
    window.clubdoorLooping = true;
});

EM_JS(void, ClubDoorTellPage, (int status), {
    window.clubdoorLooping = false;
    window.clubdoorExit = status;
});

// The frames stepped so far, for the page's tests.
EM_JS(void, ClubDoorFrameDone, (int frame), {
    window.clubdoorFrame = frame;
});

// The time from the page's start to its first frame on the canvas, for anyone measuring it.
EM_JS(void, ClubDoorFirstFrame, (), {
    window.clubdoorFirstFrameMs = performance.now();
});

// True while the page covers the game (a phone held sideways); the game pauses under it.
EM_JS(int, ClubDoorPageBlocked, (), {
    return window.clubdoorBlocked ? 1 : 0;
});

// The page's limit on drawing-buffer pixels per CSS pixel (?pixelratio=, 2 by default).
EM_JS(double, ClubDoorMaxPixelRatio, (), {
    return window.clubdoorMaxPixelRatio || 2;
});

// The page's safe-area insets in CSS pixels (top, right, bottom, left), kept by the page from
// env(safe-area-inset-*) as the screen turns or the window changes.
EM_JS(double, ClubDoorSafeAreaInset, (int side), {
    const insets = window.clubdoorSafeArea;
    return insets && insets[side] > 0 ? insets[side] : 0;
});

// The WebGL context's losses and restorations so far, for the page's tests.
EM_JS(void, ClubDoorContextEvent, (int lost, int restored), {
    window.clubdoorContextLosses = lost;
    window.clubdoorContextRestores = restored;
});

// Whether the scene is drawn multisampled, for anyone measuring the page.
EM_JS(void, ClubDoorMultisampling, (int on), {
    window.clubdoorMultisampling = !!on;
});

// The last way out when the drawing cannot be made again: a reload. The preferences (and with
// them the player's progress) are in the browser's storage already.
EM_JS(void, ClubDoorReload, (), {
    window.location.reload();
});
// clang-format on

/// Everything a page's run keeps between the browser's frames.
struct PageRun {
    PageRun(const Options& runOptions, std::unique_ptr<platform::web::WebCanvas> pageCanvas)
        : options(runOptions),
          canvas(std::move(pageCanvas)),
          world(WorldOptionsFor(options, /*editorMode=*/false)),
          input(world.GetInput(), *canvas) {}

    Options options;
    std::unique_ptr<platform::web::WebCanvas> canvas;
    platform::World world;
    platform::web::WebInputBridge input;
    platform::gl::GlRenderBackend* screen = nullptr;
    std::unique_ptr<Game> game;
    std::unique_ptr<RunDriver> driver;
    std::ostream* out = nullptr;
    double lastMs = 0.0;
    bool first = true;
    bool hidden = false;
    bool blocked = false;
    // The browser took the WebGL context away: the game stands still until it is back.
    bool contextLost = false;
    bool contextRestored = false;
    int losses = 0;
    int restores = 0;
    // The frame-rate watch that turns multisampling off; a capture (--frames) keeps it, so
    // that its picture stays the desktop's.
    bool multisampling = true;
    int watchedFrames = 0;
    double watchStartMs = 0.0;
    double previousFrameMs = 0.0;
};

void ApplyPause(PageRun& run) {
    run.world.SetApplicationPaused(run.hidden || run.blocked);
}

EM_BOOL OnVisibility(int /*type*/, const EmscriptenVisibilityChangeEvent* event, void* user) {
    auto& run = *static_cast<PageRun*>(user);
    run.hidden = event->hidden != 0;
    ApplyPause(run);
    return EM_FALSE;
}

// Returning true keeps the lost context restorable (the browser's default is to give it up).
EM_BOOL OnContextLost(int /*type*/, const void* /*reserved*/, void* user) {
    auto& run = *static_cast<PageRun*>(user);
    run.contextLost = true;
    ClubDoorContextEvent(++run.losses, run.restores);
    platform::log::Warning("page: the WebGL context is lost; the game waits for it");
    return EM_TRUE;
}

EM_BOOL OnContextRestored(int /*type*/, const void* /*reserved*/, void* user) {
    static_cast<PageRun*>(user)->contextRestored = true;
    return EM_TRUE;
}

std::unique_ptr<platform::gl::GlRenderBackend> MakeRenderer(std::string& error) {
    platform::gl::RenderBackendOptions renderOptions;
    renderOptions.fontFile = kFontFile;
    PaintPictures();
    return platform::gl::GlRenderBackend::Create(renderOptions, error);
}

// Every GL object of the old context is gone: a new back end makes the programs, meshes,
// textures and text again from the scene as it stands.
bool RemakeRenderer(PageRun& run) {
    run.canvas->MakeCurrent();
    std::string error;
    auto renderer = MakeRenderer(error);
    if (!renderer) {
        platform::log::Error("page: the drawing cannot start again: " + error);
        return false;
    }
    run.screen = renderer.get();
    run.screen->SetPresentSize(run.canvas->Width(), run.canvas->Height());
    if (!run.multisampling) run.screen->DisableMultisampling();
    run.world.SetRenderer(std::move(renderer));
    run.contextLost = false;
    run.contextRestored = false;
    ClubDoorContextEvent(run.losses, ++run.restores);
    platform::log::Info("page: the WebGL context is back");
    return true;
}

void WatchFrameRate(PageRun& run, double now) {
    if (!run.multisampling || run.options.frames || run.driver->Frame() < kSettlingFrames) return;
    const double sincePrevious = now - run.previousFrameMs;
    run.previousFrameMs = now;
    if (run.watchedFrames == 0 || sincePrevious > kLongestWatchedFrameMs) {
        run.watchedFrames = 1;
        run.watchStartMs = now;
        return;
    }
    ++run.watchedFrames;
    if (now - run.watchStartMs < kWatchMs) return;
    const double rate = (run.watchedFrames - 1) * 1000.0 / (now - run.watchStartMs);
    run.watchedFrames = 0;
    if (rate >= kLeastFrameRate) return;
    run.multisampling = false;
    run.screen->DisableMultisampling();
    ClubDoorMultisampling(0);
    platform::log::Info("page: " + std::to_string(static_cast<int>(rate)) +
                        " frames a second: the scene is drawn without multisampling");
}

// The HUD keeps clear of the notch and the home bar, in drawing-buffer pixels; a --safe-area
// given in the URL wins.
void FollowSafeArea(PageRun& run) {
    if (run.options.safeAreaGiven) return;
    const double k = run.canvas->PixelsPerCssPixel();
    const auto side = [k](int i) { return static_cast<float>(ClubDoorSafeAreaInset(i) * k); };
    run.world.Ui().SetSafeArea({side(0), side(1), side(2), side(3)});
}

// Follows the page: its size, the card over a sideways phone, the WebGL context. False while
// the game cannot draw (the frame is skipped, and game time stands still).
bool FollowPage(PageRun& run, double now) {
    if (run.contextLost) {
        if (!run.contextRestored || run.canvas->ContextLost()) {
            run.lastMs = now;
            return false;
        }
        if (!RemakeRenderer(run)) {
            emscripten_cancel_main_loop();
            ClubDoorReload();
            return false;
        }
    }
    const bool blocked = ClubDoorPageBlocked() != 0;
    if (blocked != run.blocked) {
        run.blocked = blocked;
        ApplyPause(run);
    }
    if (run.canvas->FollowPageSize()) {
        run.world.GetInput().SetScreenSize(run.canvas->Width(), run.canvas->Height());
        run.screen->SetPresentSize(run.canvas->Width(), run.canvas->Height());
    }
    FollowSafeArea(run);
    return true;
}

void Frame(void* user) {
    auto& run = *static_cast<PageRun*>(user);
    const double now = emscripten_get_now();
    if (!FollowPage(run, now)) return;
    const float delta = static_cast<float>((now - run.lastMs) / 1000.0);
    run.lastMs = now;
    run.driver->BeforeFrame();
    // A run to a frame limit is a capture: it steps the fixed 60 Hz clock, so its frame N is
    // the desktop screenshot's frame N. Otherwise the time service clamps long frames (a tab
    // that was in the background).
    run.world.Step(run.first || run.options.frames ? platform::Time::kFixedStep : delta);
    run.driver->AfterFrame();
    WatchFrameRate(run, now);
    if (run.first) ClubDoorFirstFrame();
    ClubDoorFrameDone(static_cast<int>(run.driver->Frame()));
    run.first = false;
    if (!run.driver->Done()) return;

    emscripten_cancel_main_loop();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    emscripten_set_webglcontextlost_callback(run.canvas->Selector().c_str(), nullptr, EM_FALSE,
                                             nullptr);
    emscripten_set_webglcontextrestored_callback(run.canvas->Selector().c_str(), nullptr, EM_FALSE,
                                                 nullptr);
    run.world.Quit();
    if (run.out) *run.out << run.driver->SummaryLine() << std::endl;
    ClubDoorTellPage(0);
    // The page stays as the last frame left it; the run is over.
    delete &run;
}

}  // namespace

int RunWebPage(const Options& options, std::ostream& out, std::ostream& errors) {
    platform::log::SetMinimumLevel(LogLevel(options));
    std::string error;
    auto canvas = platform::web::WebCanvas::Create("#canvas", error);
    if (!canvas) {
        errors << "clubdoor: " << error << '\n';
        return 1;
    }
    canvas->SetDensityLimit(ClubDoorMaxPixelRatio());
    canvas->FollowPageSize();
    auto run = std::make_unique<PageRun>(options, std::move(canvas));
    platform::World& world = run->world;
    world.GetInput().SetScreenSize(run->canvas->Width(), run->canvas->Height());

    auto renderer = MakeRenderer(error);
    if (!renderer) {
        errors << "clubdoor: the renderer cannot start: " << error << '\n';
        return 1;
    }
    run->screen = renderer.get();
    run->screen->SetPresentSize(run->canvas->Width(), run->canvas->Height());
    world.SetRenderer(std::move(renderer));
    if (auto audio = platform::web::WebAudioBackend::Create(error))
        world.Audio().SetBackend(std::move(audio));
    else
        platform::log::Warning("no sound: " + error);
    if (auto haptics = platform::web::WebHapticsBackend::Create())
        world.Haptics().SetBackend(std::move(haptics));

    run->game = StartGame(world, options, errors);
    if (!run->game) return kBadContent;
    platform::log::Info("page: " + std::to_string(run->canvas->Width()) + "x" +
                        std::to_string(run->canvas->Height()) + " on " +
                        run->canvas->RendererName());

    run->out = IsDriven(options) ? &out : nullptr;
    run->driver =
        std::make_unique<RunDriver>(options, WindowLimits(options), world, *run->game, run->out);
    run->input.SetIgnored(run->driver->HasPlayer());
    run->lastMs = emscripten_get_now();

    PageRun* page = run.release();
    emscripten_set_visibilitychange_callback(page, EM_FALSE, OnVisibility);
    emscripten_set_webglcontextlost_callback(page->canvas->Selector().c_str(), page, EM_FALSE,
                                             OnContextLost);
    emscripten_set_webglcontextrestored_callback(page->canvas->Selector().c_str(), page, EM_FALSE,
                                                 OnContextRestored);
    // The browser's animation frames drive the loop from here on; main returns to the page.
    ClubDoorLoopStarted();
    ClubDoorMultisampling(1);
    emscripten_set_main_loop_arg(Frame, page, 0, EM_FALSE);
    return 0;
}

}  // namespace app
