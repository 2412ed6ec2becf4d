#include "app/headless_runner.h"

#include <memory>
#include <ostream>

#include "app/game_composition.h"
#include "app/run_setup.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/world.h"

namespace app {
namespace {

// A run with no other limit ends after this many frames (an hour of play), so a stuck level
// never hangs a script.
constexpr long kFrameCap = 60L * 60L * 60L;

}  // namespace

HeadlessRunner::HeadlessRunner(Options options) : options_(std::move(options)) {}

int HeadlessRunner::Run(std::ostream& out, std::ostream& errors) {
    platform::log::SetMinimumLevel(LogLevel(options_));

    // The built-in players use the touch path, as on a phone.
    platform::World world(WorldOptionsFor(options_, /*editorMode=*/false));
    world.GetInput().SetScreenSize(options_.width, options_.height);
    if (prepareWorld && !prepareWorld(world)) return 1;

    ContentReport report;
    auto game = Game::Create(world, ContentDir(options_), GameSettingsFor(options_), report);
    if (!game) {
        errors << report.Text();
        return 3;
    }
    AttachAnalytics(world, options_);

    // Without a limit a run plays one level.
    RunLimits limits;
    limits.levels = options_.levels.value_or(options_.frames ? 0 : 1);
    limits.frames = options_.frames.value_or(kFrameCap);
    RunDriver driver(options_, limits, world, *game, &out);
    while (!driver.Done()) {
        driver.BeforeFrame();
        world.Step(platform::Time::kFixedStep);
        if (afterFrame) afterFrame(world, *game);
    }
    if (finishWorld) finishWorld(world);
    world.Quit();
    results_ = driver.Results();
    out << driver.SummaryLine() << '\n';
    return 0;
}

}  // namespace app
