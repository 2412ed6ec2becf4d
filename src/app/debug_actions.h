#pragma once

#include <functional>

namespace platform {
class World;
}

namespace app {

class Game;

/// What the debug overlay does to a running game, through the same game functions as the
/// command line and the menus: the level debugger (force a level as --force-level does, next and
/// reload as the result panel does, the skip-levels switch as --skip-levels does), the clock, and
/// the saved progress. `world` and `game` must outlive it.
class DebugActions {
public:
    DebugActions(platform::World& world, Game& game) : world_(world), game_(game) {}

    /// Called before each action that changes the run (all but the readers): the run's input
    /// does not hold these, so a recording notes them (a replay of it is refused).
    std::function<void()> onAction;

    /// Makes `index` the current level and requests it (the debugger's start with
    /// --force-level); the progress store brings an index past the set back into it.
    void ForceLevel(int index);
    /// The next level and a reload of this one, as the result panel's buttons ask for them.
    void NextLevel();
    void ReloadLevel();
    /// Whether the tutorial levels are skipped once the set has been played through.
    void SetSkipLevels(bool skip);
    bool SkipLevels() const;

    /// Holds game time still (the frame loop goes on) or lets it run at the chosen scale.
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }
    /// Game seconds per real second while not paused (0.05 to 4).
    void SetTimeScale(float scale);
    float TimeScale() const { return scale_; }

    /// Forgets the saved progress (every preference but the sound and vibration switches) and
    /// starts again at the first level with the tutorial.
    void ResetProgress();

private:
    void Note();
    void ApplyClock();

    platform::World& world_;
    Game& game_;
    bool paused_ = false;
    float scale_ = 1.0f;
};

}  // namespace app
