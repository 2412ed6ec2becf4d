/*
 * Tests the delayed announcement of a win or lose screen by stepping a world 1/60 s at a time and
 * counting two signals. ShowPanel starts a wait of 0.5 s of game time, which is 30 frames at
 * normal speed, and the win flag is read only when that wait ends. CancelPanel drops a waiting
 * announcement without blocking later ones.
 */
#include "game_flow/end_panel_behaviour.h"

#include <gtest/gtest.h>

#include "flow_test_support.h"
#include "platform/core/log.h"
#include "shared/asset.h"
#include "support/test_world.h"

namespace {

// The constructor body runs after all the members below it are built, so it can already use them.
// `assets` has to stay above `won` and `delay`, which refer to objects created in it.
class EndPanelTest : public ::testing::Test {
protected:
    EndPanelTest() {
        panel.gameState = &won;
        panel.delayToShowEndPanel = &delay;
        panel.OnActivateWinScreen = &assets.Create<Signal>("win");
        panel.OnActivateLoseScreen = &assets.Create<Signal>("lose");
        winScreens.Listen(*panel.OnActivateWinScreen);
        loseScreens.Listen(*panel.OnActivateLoseScreen);
    }

    testing_support::TestWorld test;
    AssetRegistry assets;
    SharedBool& won = assets.Create<SharedBool>("gameState");
    ConstFloat& delay = assets.Create<ConstFloat>("delay", 0.5f);
    EndPanelBehaviour& panel =
        test.scene().CreateObject("EndPanel").AddComponent<EndPanelBehaviour>();
    flow_test::SignalLog winScreens;
    flow_test::SignalLog loseScreens;
};

TEST_F(EndPanelTest, AnnouncesTheWinOnceAfterTheDelay) {
    won.SetValue(true);
    panel.ShowPanel();
    test.Step(29);  // 29/60 s
    EXPECT_EQ(winScreens.count, 0);
    test.Step();  // 0.5 s
    EXPECT_EQ(winScreens.count, 1);
    // Another full second shows that the announcement does not repeat.
    test.Step(60);
    EXPECT_EQ(winScreens.count, 1);
    EXPECT_EQ(loseScreens.count, 0);
}

TEST_F(EndPanelTest, ACancelledAnnouncementNeverShowsAndALaterOneStillDoes) {
    won.SetValue(false);
    panel.ShowPanel();
    test.Step(10);
    // A restart before the result: the waiting lose screen must not show over the new run.
    panel.CancelPanel();
    // Only 20 frames of the delay were left, so 60 frames would have shown the screen had it not
    // been cancelled.
    test.Step(60);
    EXPECT_EQ(loseScreens.count, 0);
    EXPECT_EQ(winScreens.count, 0);
    // The restarted level is won and announces its own result.
    won.SetValue(true);
    panel.ShowPanel();
    test.Step(30);
    EXPECT_EQ(winScreens.count, 1);
    EXPECT_EQ(loseScreens.count, 0);
}

// The win flag is not set here, so its initial false leads to the lose screen.
TEST_F(EndPanelTest, TheDelayRunsOnGameTime) {
    panel.ShowPanel();
    test.world.SetTimeScale(0.0f);
    test.Step(120);
    EXPECT_EQ(loseScreens.count, 0);
    test.world.SetTimeScale(0.5f);
    // At half speed a frame adds 1/120 s. After 59 frames 0.492 s have passed, and the 60th
    // reaches 0.5 s.
    test.Step(59);
    EXPECT_EQ(loseScreens.count, 0);
    test.Step();
    EXPECT_EQ(loseScreens.count, 1);
}

TEST_F(EndPanelTest, TheFlagIsReadWhenTheDelayEnds) {
    won.SetValue(true);
    panel.ShowPanel();
    test.Step(10);
    // Changed 10 frames into the wait: the lose screen below proves that ShowPanel did not store
    // the earlier value.
    won.SetValue(false);
    test.Step(30);
    EXPECT_EQ(winScreens.count, 0);
    EXPECT_EQ(loseScreens.count, 1);
}

TEST_F(EndPanelTest, AZeroDelayStillAnnouncesInALaterFrame) {
    ConstFloat& none = assets.Create<ConstFloat>("no delay", 0.0f);
    panel.delayToShowEndPanel = &none;
    panel.ShowPanel();
    // Nothing may be raised inside the ShowPanel call itself, even with no time to wait.
    EXPECT_EQ(loseScreens.count, 0);
    test.Step();
    EXPECT_EQ(loseScreens.count, 1);
}

TEST_F(EndPanelTest, EachCallAnnouncesOnItsOwn) {
    panel.ShowPanel();
    test.Step(15);
    // The first call is due at frame 30 and this one at frame 45, so a second call neither
    // restarts nor replaces the first.
    panel.ShowPanel();
    test.Step(15);
    EXPECT_EQ(loseScreens.count, 1);
    test.Step(15);
    EXPECT_EQ(loseScreens.count, 2);
}

TEST_F(EndPanelTest, AMissingFlagLogsAndStillShowsOneScreen) {
    panel.gameState = nullptr;
    int wins = 0;
    for (int round = 0; round < 20; ++round) {
        // A fresh capture for each round, so that one error per round can be expected.
        platform::log::Capture log;
        // The counters run on through all rounds, so each round is judged by the difference.
        const int before = winScreens.count + loseScreens.count;
        const int winsBefore = winScreens.count;
        panel.ShowPanel();
        test.Step(30);
        EXPECT_EQ(winScreens.count + loseScreens.count, before + 1);
        EXPECT_EQ(log.Count(platform::log::Level::Error, "gameState"), 1);
        wins += winScreens.count - winsBefore;
    }
    // An even random choice: over twenty rounds both screens come up.
    EXPECT_GT(wins, 0);
    // An even draw gives the same screen twenty times in a row in 2 of 2^20 cases, about one in
    // 500,000.
    EXPECT_LT(wins, 20);
}

}  // namespace
