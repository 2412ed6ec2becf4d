#include "app/headless_runner.h"

#include <memory>
#include <ostream>

#include "app/game_composition.h"
#include "app/run_setup.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/world.h"

namespace app {

HeadlessRunner::HeadlessRunner(Options options) : options_(std::move(options)) {}

int HeadlessRunner::Run(std::ostream& out, std::ostream& errors) {
    platform::log::SetMinimumLevel(LogLevel(options_));

    // The built-in players use the touch path, as on a phone.
    platform::World world(WorldOptionsFor(options_, /*editorMode=*/false));
    world.GetInput().SetScreenSize(options_.width, options_.height);
    if (prepareWorld && !prepareWorld(world)) return 1;

    auto game = StartGame(world, options_, errors);
    if (!game) return kBadContent;

    RunDriver driver(options_, HeadlessLimits(options_), world, *game, &out);
    while (!driver.Done()) {
        driver.BeforeFrame();
        world.Step(platform::Time::kFixedStep);
        driver.AfterFrame();
        if (afterFrame) afterFrame(world, *game);
    }
    if (finishWorld) finishWorld(world);
    world.Quit();
    results_ = driver.Results();
    out << driver.SummaryLine() << '\n';
    return 0;
}

}  // namespace app
