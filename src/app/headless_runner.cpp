#include "app/headless_runner.h"

#include <memory>
#include <optional>
#include <ostream>

#include "app/game_composition.h"
#include "app/run_recording.h"
#include "app/run_setup.h"
#include "app/stop_signals.h"
#include "platform/core/log.h"
#include "platform/devices/input.h"
#include "platform/world.h"

namespace app {

HeadlessRunner::HeadlessRunner(Options options) : options_(std::move(options)) {}

int HeadlessRunner::Run(std::ostream& out, std::ostream& errors) {
    platform::log::SetMinimumLevel(LogLevel(options_));
    const StopSignals stopSignals;

    // A replay runs as its recording did; it reads none of the player's files.
    std::optional<RunReplay> replay;
    if (!options_.replayFile.empty() && !(replay = LoadReplay(options_, errors)))
        return kBadContent;
    const Options options = replay ? replay->RunOptions(options_) : options_;

    // The built-in players use the touch path, as on a phone.
    platform::World world(replay ? replay->WorldOptions()
                                 : WorldOptionsFor(options, /*editorMode=*/mousePath));
    world.GetInput().SetScreenSize(options.width, options.height);
    if (prepareWorld && !prepareWorld(world)) return kCannotRender;

    // The recording takes the start before the game reads the preferences; its file is
    // opened at the first frame, once the content has passed.
    RunRecorder recorder;
    if (!options.recordFile.empty()) recorder.Begin(options.recordFile, options, world, mousePath);
    auto game = StartGame(world, options, errors);
    if (!game) return kBadContent;

    if (beforeFirstFrame) beforeFirstFrame(world, *game);
    RunDriver driver(options, HeadlessLimits(options), world, *game, &out);
    while (!driver.Done() && !StopSignals::Caught()) {
        driver.BeforeFrame();
        float step = frameStep ? frameStep(driver.Frame()) : platform::Time::kFixedStep;
        if (replay) step = replay->BeforeStep(world, driver.Frame());
        recorder.BeforeStep(step);
        world.Step(step);
        driver.AfterFrame();
        if (afterFrame) afterFrame(world, *game);
    }
    if (finishWorld) finishWorld(world);
    world.Quit();
    const bool traceWritten = driver.Finish();
    const bool recordingWritten = recorder.Finish();
    results_ = driver.Results();
    out << driver.SummaryLine() << '\n';
    return FinishedRunStatus(world, traceWritten && recordingWritten);
}

}  // namespace app
