#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/auto_player.h"
#include "app/options.h"
#include "app/run_trace.h"

namespace platform {
class World;
}

namespace app {

class Game;

/// One ended level, as a run prints it.
struct LevelResult {
    /// The player-facing level number (levels played) and the index into the level set.
    int levelsPlayed = 0;
    int index = 0;
    int score = 0;
    int total = 0;
    bool win = false;
    /// Frames since the level's gameplay started.
    long frames = 0;
    /// Stars earned: 0 for a loss, else 1 to 3 by the level's star shares.
    int stars = 0;
};

/// "level=… index=… score=… total=… share=… outcome=… frames=… stars=…".
std::string LevelLine(const LevelResult& result);

/// When a run ends.
struct RunLimits {
    /// Ended levels after which the run stops (once the next level is saved); 0 for no limit.
    long levels = 0;
    /// Frames after which the run stops; none for no limit.
    std::optional<long> frames;
    /// Someone at the screen may close a result by hand, so after the last level the run waits
    /// for the next level to be saved even without a built-in player (a window does; a headless
    /// run without a player stops at once, as nobody would ever close the result).
    bool resultsClosedByHand = false;
};

/// What every loop that runs the game does around its frames, written once for the headless
/// and the window loop: the built-in player's steering, the scheduled presses, closing a shown
/// result by tapping its continue button, and the books of ended levels with their lines.
///
/// It injects through the input service only, as touches. Those also drive mouse button 0 and
/// the mouse position, so the same injection reaches a world that reads the touch path and
/// one that reads the mouse path (the desktop's).
///
/// The driver listens to the game's signals for as long as it lives; `world` and `game` must
/// outlive it.
class RunDriver {
public:
    /// `levelLines` receives one line per ended level (nullptr: none are written).
    RunDriver(const Options& options, RunLimits limits, platform::World& world, Game& game,
              std::ostream* levelLines);
    ~RunDriver();
    RunDriver(const RunDriver&) = delete;
    RunDriver& operator=(const RunDriver&) = delete;

    /// Call once before each `World::Step`: counts the frame and injects its input.
    void BeforeFrame();
    /// Call once after each `World::Step`: writes the frame's trace line (with --trace).
    void AfterFrame();
    /// Call once after the last frame: closes the trace. False when it could not be written
    /// whole (or at all); the reason was logged.
    bool Finish();
    /// Whether an output of the driver (the trace) could not be written.
    bool OutputFailed() const { return !traceFailure_.empty(); }
    /// True once a limit is reached: step no further.
    bool Done() const;

    /// Whether a built-in player (even the idle one) takes part; it also closes the results.
    bool HasPlayer() const { return hasPlayer_; }
    /// Frames begun so far.
    long Frame() const { return frame_; }
    const std::vector<LevelResult>& Results() const { return results_; }
    /// Screen pixels per window pixel of a `--press` point (a high-density window has more than
    /// one); 1 by default, where the two are the same.
    void SetPressScale(glm::vec2 scale) { pressScale_ = scale; }

    /// "levels=… wins=… losses=… frames=… audio=… haptics=…" of the run so far.
    std::string SummaryLine() const;

private:
    void Decided(bool win);
    bool InjectScheduledPresses();
    std::optional<glm::vec2> TapShownContinueButton();
    bool PauseMenuOpen() const;

    platform::World& world_;
    Game& game_;
    std::ostream* levelLines_;
    std::vector<ScheduledPress> presses_;
    RunLimits limits_;
    AutoPlayer player_;
    bool hasPlayer_;
    glm::vec2 pressScale_{1.0f};

    long frame_ = 0;
    long gameplayStart_ = -1;
    bool running_ = false;
    long closeAt_ = -1;
    long releaseTapAt_ = -1;
    glm::vec2 releaseTapPosition_{0.0f};
    bool stopAfterSave_ = false;
    bool stop_ = false;
    std::vector<LevelResult> results_;
    std::unique_ptr<RunTrace> trace_;
    std::string traceFailure_;
};

}  // namespace app
