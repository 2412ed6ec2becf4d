#pragma once

#include <functional>
#include <memory>

#include "app/auto_player.h"
#include "app/game_composition.h"
#include "platform/world.h"

class LevelSavedData;

namespace bench {

/// The composed game as the headless run plays it: a world on the fixed 60 Hz clock with
/// in-memory preferences and a 540 x 960 touch screen, the shipped content, a forced start
/// level, and the greedy player steering through the touch input while a run is on. Log lines
/// below warnings are dropped.
class PlayedGame {
public:
    /// Starts on level `level` (an index into the level set). With `generatedItems` above 0 that
    /// level's track record is replaced by a generated track of that many items before the first
    /// frame, so the level controller lays it out through the track placer as any level.
    /// Throws std::runtime_error when the content does not load. `prepareWorld` runs on the new
    /// world before the game is built on it (a benchmark of the real renderer sets it there).
    explicit PlayedGame(int level, int generatedItems = 0,
                        const std::function<void(platform::World&)>& prepareWorld = {});

    PlayedGame(const PlayedGame&) = delete;
    PlayedGame& operator=(const PlayedGame&) = delete;

    platform::World& World() { return world_; }
    app::Game& Game() { return *game_; }
    /// The started level's track record.
    const LevelSavedData& Track() const { return *track_; }
    LevelSavedData& Track() { return *track_; }

    /// The greedy player's touch for the next frame; nothing while no run is on.
    void Steer();
    /// One frame of the world, without steering.
    void StepWorld();
    /// Steer, then StepWorld.
    void Frame();
    /// Plays frames until the next gameplay start; the number of frames, or -1 when it did not
    /// come within `maxFrames`.
    int RunUntilGameplayStart(int maxFrames = 600);
    /// Ends the run the way the end of the track does (the door is put just before the end
    /// trigger) and plays on until the result is on screen; false when it did not show within
    /// `maxFrames`.
    bool FinishRun(int maxFrames = 900);
    /// Asks for level `index` as the level system does: current level, then the request.
    void RequestLevel(int index);

    /// The items on the track now (the children of the item parent).
    int PlacedItems() const;
    /// True from a gameplay start to the end of that run.
    bool RunOn() const { return running_; }
    /// True once the run's result (the win or the lose screen) is on screen, until the next
    /// gameplay start.
    bool ResultShown() const { return resultShown_; }
    /// Plays frames (steering) until the result is on screen; the frames played, or -1 when it
    /// did not show within `maxFrames`. `eachFrame` runs around every World::Step (the
    /// player's steering before it stays outside): with false before it and true after it.
    int PlayUntilResult(int maxFrames, const std::function<void(bool after)>& eachFrame = {});

    /// Called at every gameplay start, after the game's own listeners have set the level up.
    std::function<void()> onGameplayStart;

private:
    platform::World world_;
    std::unique_ptr<app::Game> game_;
    std::unique_ptr<app::AutoPlayer> player_;
    LevelSavedData* track_ = nullptr;
    bool running_ = false;
    bool started_ = false;
    bool resultShown_ = false;
};

}  // namespace bench
