#include "app/web/web_runner.h"

#include <memory>
#include <ostream>
#include <string>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "app/game_composition.h"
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
#include "platform/world.h"

namespace app {
namespace {

// Where the page's data file puts the font (the shaders are built into the program).
constexpr const char* kFontFile = "/fonts/DejaVuSans.ttf";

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
};

EM_BOOL OnVisibility(int /*type*/, const EmscriptenVisibilityChangeEvent* event, void* user) {
    static_cast<PageRun*>(user)->world.SetApplicationPaused(event->hidden != 0);
    return EM_FALSE;
}

void Frame(void* user) {
    auto& run = *static_cast<PageRun*>(user);
    if (run.canvas->FollowPageSize()) {
        run.world.GetInput().SetScreenSize(run.canvas->Width(), run.canvas->Height());
        run.screen->SetPresentSize(run.canvas->Width(), run.canvas->Height());
    }
    const double now = emscripten_get_now();
    const float delta = static_cast<float>((now - run.lastMs) / 1000.0);
    run.lastMs = now;
    run.driver->BeforeFrame();
    // A run to a frame limit is a capture: it steps the fixed 60 Hz clock, so its frame N is
    // the desktop screenshot's frame N. Otherwise the time service clamps long frames (a tab
    // that was in the background).
    run.world.Step(run.first || run.options.frames ? platform::Time::kFixedStep : delta);
    run.driver->AfterFrame();
    if (run.first) ClubDoorFirstFrame();
    ClubDoorFrameDone(static_cast<int>(run.driver->Frame()));
    run.first = false;
    if (!run.driver->Done()) return;

    emscripten_cancel_main_loop();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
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
    auto run = std::make_unique<PageRun>(options, std::move(canvas));
    platform::World& world = run->world;
    world.GetInput().SetScreenSize(run->canvas->Width(), run->canvas->Height());

    platform::gl::RenderBackendOptions renderOptions;
    renderOptions.fontFile = kFontFile;
    auto renderer = platform::gl::GlRenderBackend::Create(renderOptions, error);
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
    // The browser's animation frames drive the loop from here on; main returns to the page.
    ClubDoorLoopStarted();
    emscripten_set_main_loop_arg(Frame, page, 0, EM_FALSE);
    return 0;
}

}  // namespace app
