#pragma once

#include <functional>
#include <iosfwd>
#include <vector>

#include "app/options.h"
#include "app/run_driver.h"

namespace platform {
class World;
}

namespace app {

class Game;

/// Runs the composed game without a window on the fixed 60 Hz clock: a built-in player (or
/// nobody) steers through the touch input, one line is printed per ended level and a summary
/// at the end. A run is a pure function of the content, the options and the seed.
class HeadlessRunner {
public:
    explicit HeadlessRunner(Options options);

    /// Runs to the end, or until SIGTERM, SIGINT or SIGHUP asks it to stop; returns the exit
    /// status (options.h: 0 done, 3 bad content, 4 an output not written, 128 + a signal).
    int Run(std::ostream& out, std::ostream& errors);

    /// The levels the last Run ended, in order.
    const std::vector<LevelResult>& Results() const { return results_; }
    /// Called after every frame, with the game (tests look inside).
    std::function<void(platform::World&, Game&)> afterFrame;
    /// Called once the game is built, before its first frame (tests subscribe here).
    std::function<void(platform::World&, Game&)> beforeFirstFrame;
    /// Called once the world exists (its screen sized), before the game is built: a real back
    /// end can be attached here. Returning false ends the run with kCannotRender.
    std::function<bool(platform::World&)> prepareWorld;
    /// Called after the last frame, before the world quits (the last picture is still there).
    std::function<void(platform::World&)> finishWorld;
    /// The real step of each frame (1 is the first); the fixed 1/60 s when empty. With
    /// `mousePath` the world reads the mouse path, as the desktop window's does: together they
    /// play a run as a window would (tests of recordings).
    std::function<float(long frame)> frameStep;
    bool mousePath = false;

private:
    Options options_;
    std::vector<LevelResult> results_;
};

}  // namespace app
