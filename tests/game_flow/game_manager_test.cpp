/*
 * Tests how the game manager turns level events into a shared win flag and follow-up requests.
 * Loading a level clears the flag, winning sets it and failing clears it, and closing the end
 * panel reads it to ask for the next level or a reload. The fixture wires in the signals and
 * counts the two requests. Further tests cover the order of flag and signal, unassigned signals
 * and a subclass that overrides StartGameplay.
 */
#include "game_flow/game_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow_test_support.h"
#include "shared/asset.h"
#include "support/test_world.h"

namespace {

using flow_test::SignalLog;

class GameManagerTest : public ::testing::Test {
protected:
    GameManagerTest() {
        manager.OnGameplayStart = &assets.Create<Signal>("OnGameplayStart");
        manager.OnLevelWin = &assets.Create<Signal>("OnLevelWin");
        manager.OnLevelFail = &assets.Create<Signal>("OnLevelFail");
        manager.OnLevelRetry = &assets.Create<Signal>("OnLevelRetry");
        manager.RequestNextLevel = &assets.Create<Signal>("RequestNextLevel");
        manager.RequestReloadLevel = &assets.Create<Signal>("RequestReloadLevel");
        manager.gameState = &assets.Create<SharedBool>("gameState");
        next.Listen(*manager.RequestNextLevel);
        reload.Listen(*manager.RequestReloadLevel);
    }

    testing_support::TestWorld test;
    AssetRegistry assets;
    GameManager& manager = test.scene().CreateObject("GameManager").AddComponent<GameManager>();
    SignalLog next;
    SignalLog reload;
};

TEST_F(GameManagerTest, ClosingThePanelAsksForWhatTheLastOutcomeCallsFor) {
    enum Call { Loaded, Win, Fail, Retry };
    struct Case {
        std::string name;
        std::vector<Call> calls;
        bool gameState;
        int nextRequests;
        int reloadRequests;
    };
    // Columns after the calls are the final flag, next-level requests and reload requests. In the
    // retry row, Win sets the flag and Retry leaves it alone, so closing the panel still asks for
    // the next level.
    const std::vector<Case> cases = {
        {"win", {Loaded, Win}, true, 1, 0},
        {"loss", {Loaded, Fail}, false, 0, 1},
        {"no outcome yet", {Loaded}, false, 0, 1},
        {"win then loss", {Loaded, Win, Fail}, false, 0, 1},
        {"retry after a win keeps the win", {Loaded, Win, Retry}, true, 1, 0},
        {"a new level clears the last win", {Loaded, Win, Loaded}, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One manager serves all the rows, so the counts are reset here and the leading Loaded
        // call clears the flag left by the row before. Listening must survive this assignment,
        // since later rows still expect counts of 1.
        next = {};
        reload = {};
        for (Call call : c.calls) {
            if (call == Loaded) manager.OnLevelLoaded();
            if (call == Win) manager.LevelWin();
            if (call == Fail) manager.LevelFail();
            if (call == Retry) manager.LevelRetry();
        }
        EXPECT_EQ(manager.gameState->Value(), c.gameState);
        manager.OnHideEndGamePanel();
        EXPECT_EQ(next.count, c.nextRequests);
        EXPECT_EQ(reload.count, c.reloadRequests);
    }
}

TEST_F(GameManagerTest, ListenersSeeTheFlagAlreadyWritten) {
    std::vector<std::string> seen;
    const auto record = [&](const char* what) {
        // The returned handler reads the flag when its signal is raised, not when it is
        // registered. It copies what because that parameter is gone once record returns.
        return [&, what] {
            seen.push_back(what + std::string(manager.gameState->Value() ? "=true" : "=false"));
        };
    };
    manager.OnGameplayStart->AddListener(record("start"));
    manager.OnLevelWin->AddListener(record("win"));
    manager.OnLevelFail->AddListener(record("fail"));
    SignalLog retry;
    retry.Listen(*manager.OnLevelRetry);

    // Starting from true makes "start=false" meaningful: the flag must be cleared before
    // OnGameplayStart is raised.
    manager.gameState->SetValue(true);
    manager.OnLevelLoaded();
    manager.LevelWin();
    manager.LevelRetry();
    manager.LevelFail();

    EXPECT_EQ(seen, (std::vector<std::string>{"start=false", "win=true", "fail=false"}));
    EXPECT_EQ(retry.count, 1);
}

TEST_F(GameManagerTest, UnassignedOutcomeSignalsAreSkipped) {
    manager.OnGameplayStart = nullptr;
    manager.OnLevelWin = nullptr;
    manager.OnLevelFail = nullptr;
    manager.OnLevelRetry = nullptr;

    manager.OnLevelLoaded();
    manager.LevelWin();
    // The flag must still change when there is no signal to raise, because closing the panel
    // depends on it.
    EXPECT_TRUE(manager.gameState->Value());
    manager.LevelRetry();
    manager.LevelFail();
    EXPECT_FALSE(manager.gameState->Value());
}

class CountingManager : public GameManager {
public:
    void StartGameplay() override {
        ++starts;
        // Calling the base keeps its effect on the flag, so the subclass adds counting without
        // replacing the start of play.
        GameManager::StartGameplay();
    }
    int starts = 0;
};

TEST(GameManagerOverride, LevelLoadedGoesThroughTheVirtualSlot) {
    testing_support::TestWorld test;
    AssetRegistry assets;
    auto& manager = test.scene().CreateObject("GameManager").AddComponent<CountingManager>();
    // The flag starts true, so finding it false later shows that the base body ran through the
    // override.
    manager.gameState = &assets.Create<SharedBool>("gameState", true);

    manager.OnLevelLoaded();

    EXPECT_EQ(manager.starts, 1);
    EXPECT_FALSE(manager.gameState->Value());
}

}  // namespace
