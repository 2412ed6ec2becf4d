/*
 * Checks when TimerHelper calls its callback under pause, overlapping starts, cancelling and
 * destruction. The fixture's single timer waits 0.5 seconds, which is 30 steps, and its listener
 * counts calls in fired, which the tests read after stepping.
 */
#include "utility/timer_helper.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace {

class TimerHelperTest : public ::testing::Test {
protected:
    TimerHelperTest() {
        timer = &world.scene().CreateObject("timer").AddComponent<TimerHelper>();
        timer->duration = 0.5f;
        timer->callback.AddListener([this] { ++fired; });
    }

    testing_support::TestWorld world;
    TimerHelper* timer = nullptr;
    int fired = 0;
};

TEST_F(TimerHelperTest, GameTimeWaitStandsStillInPauseRealTimeDoesNot) {
    for (bool realtime : {false, true}) {
        SCOPED_TRACE(realtime ? "real time" : "game time");
        fired = 0;
        timer->isRealtime = realtime;
        world.world.SetTimeScale(0.0f);
        timer->StartTimer();
        world.Step(40);
        EXPECT_EQ(fired, realtime ? 1 : 0);
        world.world.SetTimeScale(1.0f);
        // The paused game-time wait resumes and fires now; the real-time one has fired already and
        // must not repeat.
        world.Step(40);
        EXPECT_EQ(fired, 1);
    }
}

TEST_F(TimerHelperTest, FiresAfterTheDurationOnly) {
    timer->StartTimer();
    world.Step(29);
    EXPECT_EQ(fired, 0);
    world.Step(1);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerHelperTest, TwoStartsGiveTwoWaitsAndCancelStopsOnlyTheSecond) {
    timer->StartTimer();
    world.Step(10);
    timer->StartTimer();
    // The waits end at steps 30 and 40, so both are over by now.
    world.Step(30);
    EXPECT_EQ(fired, 2);

    fired = 0;
    timer->StartTimer();
    timer->StartTimer();
    // Only the latest start is dropped; the earlier one still fires.
    timer->CancelTimer();
    world.Step(60);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerHelperTest, CancelBeforeAnyStartAndDestructionAreSafe) {
    timer->CancelTimer();
    timer->StartTimer();
    // The timer pointer must not be used after this; only fired is read.
    world.scene().Destroy(timer->GetObject());
    world.Step(60);
    EXPECT_EQ(fired, 0);
}

}  // namespace
