// The debug overlay's actions, called as its buttons call them, on the composed game: they reach
// the same game functions as the command line and the result panel.

#include "app/debug_actions.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "app/game_composition.h"
#include "e2e_support.h"
#include "platform/core/transform.h"
#include "platform/storage/preferences.h"
#include "platform/world.h"
#include "shared/shared_variable.h"

namespace {

using app::Autoplay;

// Runs the game with the greedy player for `frames` frames, calling `act` with the overlay's
// actions on the frames it asks for; the levels that ended.
std::vector<app::LevelResult> PlayWithActions(
    long frames, std::function<void(long, app::DebugActions&, platform::World&, app::Game&)> act,
    const std::string& prefs) {
    app::Options options = e2e::Headless(Autoplay::Greedy, prefs, 1);
    // Headless was asked for one level; dropping that limit lets the run go on through further
    // levels until the frame count ends it.
    options.levels.reset();
    options.frames = frames;
    app::HeadlessRunner runner(options);
    std::unique_ptr<app::DebugActions> actions;
    long frame = 0;
    // The actions need the world and the game, which are first handed over here, so they are made
    // on the first call and kept for the rest of the run. The counter is raised before it is
    // passed on, so the first frame is number 1. Capturing locals by reference works because the
    // callback is used during Run, before this function returns.
    runner.afterFrame = [&](platform::World& world, app::Game& game) {
        if (!actions) actions = std::make_unique<app::DebugActions>(world, game);
        act(++frame, *actions, world, game);
    };
    std::ostringstream out, err;
    EXPECT_EQ(runner.Run(out, err), 0) << err.str();
    return runner.Results();
}

TEST(DebugActions, ForceLevelPlaysTheLevelAsTheCommandLineDoes) {
    const e2e::TempDir dir;
    const auto forced = PlayWithActions(
        2400,
        [](long frame, app::DebugActions& actions, platform::World&, app::Game&) {
            if (frame == 30) actions.ForceLevel(5);
        },
        dir.File("live.json"));
    // The 2400 frames have to be enough for the forced level to end; otherwise there is no result
    // to index.
    ASSERT_FALSE(forced.empty());
    EXPECT_EQ(forced[0].index, 5);

    // The same level from the command line ends with the same score.
    app::HeadlessRunner fromCommandLine(e2e::Headless(Autoplay::Greedy, dir.File("cl.json"), 1, 5));
    std::ostringstream out, err;
    ASSERT_EQ(fromCommandLine.Run(out, err), 0);
    // The level was forced on frame 30 in one run and from the start in the other, so equal scores
    // show that neither the late switch nor the level left behind affects how it plays.
    EXPECT_EQ(fromCommandLine.Results().at(0).score, forced[0].score);
    EXPECT_EQ(fromCommandLine.Results().at(0).total, forced[0].total);
}

TEST(DebugActions, NextAndReloadGoWhereTheResultPanelGoes) {
    const e2e::TempDir dir;
    std::vector<int> levels;
    PlayWithActions(
        900,
        [&](long frame, app::DebugActions& actions, platform::World&, app::Game& game) {
            if (frame == 30) actions.ForceLevel(3);
            if (frame == 200) actions.ReloadLevel();
            if (frame == 400) actions.NextLevel();
            // Samples are taken on the last frame before the next action and near the end of the
            // run, which gives each action time to take effect. Forcing gives 3, reloading keeps 3
            // and going on gives 4.
            if (frame == 199 || frame == 399 || frame == 899)
                levels.push_back(game.Assets().currentLevel->Value());
        },
        dir.File("prefs.json"));
    EXPECT_EQ(levels, (std::vector<int>{3, 3, 4}));
}

TEST(DebugActions, PauseAndTimeScaleDriveTheGameClock) {
    const e2e::TempDir dir;
    float doorBefore = 0.0f, doorPaused = 0.0f;
    float scaleSeen = 0.0f;
    PlayWithActions(
        400,
        [&](long frame, app::DebugActions& actions, platform::World& world, app::Game& game) {
            // The door may not exist yet on early frames; it then counts as standing at 0.
            const float doorZ = game.View().door ? game.View().door->Position().z : 0.0f;
            if (frame == 200) {
                actions.SetTimeScale(2.0f);
                // Read before pausing, because a pause shows up as a time scale of 0 and would
                // hide the value just set.
                scaleSeen = world.GetTime().timeScale;
                actions.SetPaused(true);
                doorBefore = doorZ;
            }
            if (frame == 260) {
                doorPaused = doorZ;
                EXPECT_EQ(world.GetTime().timeScale, 0.0f);
                actions.SetPaused(false);
                // Resuming has to bring back the chosen scale of 2, not the normal speed of 1.
                EXPECT_EQ(world.GetTime().timeScale, 2.0f);
            }
        },
        dir.File("prefs.json"));
    EXPECT_EQ(scaleSeen, 2.0f);
    // Shows that the door had already moved down the track. Had it still stood at its start, the
    // equal positions below would prove nothing about the pause.
    EXPECT_GT(doorBefore, 0.0f);
    EXPECT_EQ(doorPaused, doorBefore);
}

TEST(DebugActions, ResetProgressForgetsTheSavedLevelButKeepsTheSwitches) {
    const e2e::TempDir dir;
    // Stays at -1 if frame 150 is never reached, so the last check cannot pass by accident.
    int levelAfterReset = -1;
    PlayWithActions(
        300,
        [&](long frame, app::DebugActions& actions, platform::World& world, app::Game& game) {
            if (frame == 30) {
                actions.ForceLevel(7);
                world.Prefs().SetInt("audioON", 0);
            }
            if (frame == 150) {
                // Confirms that there is saved progress to forget; without it the reset could pass
                // by doing nothing.
                EXPECT_EQ(world.Prefs().GetInt("LevelIndex", -1), 7);
                actions.ResetProgress();
                levelAfterReset = game.Assets().currentLevel->Value();
                // The default given is 1 and the stored value 0, so an erased switch would read as
                // 1 and fail.
                EXPECT_EQ(world.Prefs().GetInt("audioON", 1), 0);
            }
        },
        dir.File("prefs.json"));
    EXPECT_EQ(levelAfterReset, 0);
}

}  // namespace
