/*
 * Checks when coroutine routines resume and what ends them. Runner's routines write frame numbers
 * or markers into steps, and the tests advance the world and compare that list. A routine belongs
 * to the component that started it, so stopping, deactivating or destroying the owner ends it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/test_world.h"

namespace {

using platform::NextFrame;
using platform::Routine;
using platform::WaitRealSeconds;
using platform::WaitSeconds;

class Runner : public platform::Component {
public:
    std::vector<std::uint64_t> steps;

    // Records count + 1 frames: one before each wait and one after the last.
    Routine Frames(int count) {
        for (int i = 0; i < count; ++i) {
            steps.push_back(GetWorld().GetTime().frameCount);
            co_await NextFrame{};
        }
        steps.push_back(GetWorld().GetTime().frameCount);
    }
    Routine GameWait(float seconds) {
        co_await WaitSeconds{seconds};
        steps.push_back(GetWorld().GetTime().frameCount);
    }
    Routine RealWait(float seconds) {
        co_await WaitRealSeconds{seconds};
        steps.push_back(GetWorld().GetTime().frameCount);
    }
    Routine StopsItself() {
        steps.push_back(1);
        co_await NextFrame{};
        // Stopping from inside does not cut the running step short: 2 is still recorded, and the
        // next co_await is where it ends, so 3 is not.
        StopAllRoutines();
        steps.push_back(2);
        co_await NextFrame{};
        steps.push_back(3);
    }
};

struct RoutineTest : ::testing::Test {
    testing_support::TestWorld test;
    Runner& runner = test.scene().CreateObject("runner").AddComponent<Runner>();
};

TEST_F(RoutineTest, FirstStepRunsInsideStartThenOncePerFrame) {
    test.Step();  // frame 1
    runner.StartRoutine(runner.Frames(2));
    EXPECT_EQ(runner.steps, (std::vector<std::uint64_t>{1}));
    // Frames 2 and 3 finish the routine; the extra step shows that nothing more is added.
    test.Step(3);
    EXPECT_EQ(runner.steps, (std::vector<std::uint64_t>{1, 2, 3}));
    EXPECT_EQ(test.world.Routines().Count(), 0u);
}

TEST_F(RoutineTest, GameTimeWaitsHoldAtTimeScaleZeroRealTimeWaitsDoNot) {
    runner.StartRoutine(runner.GameWait(0.5f));
    runner.StartRoutine(runner.RealWait(0.5f));
    test.world.SetTimeScale(0);
    test.Step(30);
    EXPECT_EQ(runner.steps, (std::vector<std::uint64_t>{30})) << "only the real-time wait ends";
    test.world.SetTimeScale(1);
    // The paused steps did not count, so the full 30 steps of 0.5 seconds remain: 29 are too few,
    // and the next one is frame 60.
    test.Step(29);
    EXPECT_EQ(runner.steps.size(), 1u);
    test.Step(1);
    EXPECT_EQ(runner.steps, (std::vector<std::uint64_t>{30, 60}));
}

TEST_F(RoutineTest, ZeroWaitStillResumesInALaterFrame) {
    runner.StartRoutine(runner.GameWait(0.0f));
    EXPECT_TRUE(runner.steps.empty());
    test.Step();
    EXPECT_EQ(runner.steps.size(), 1u);
}

TEST_F(RoutineTest, StopByHandleStopAllAndOwnerDestruction) {
    const auto handle = runner.StartRoutine(runner.GameWait(0.1f));
    EXPECT_TRUE(test.world.Routines().IsRunning(handle));
    runner.StopRoutine(handle);
    EXPECT_FALSE(test.world.Routines().IsRunning(handle));

    runner.StartRoutine(runner.StopsItself());
    test.Step(3);
    EXPECT_EQ(runner.steps, (std::vector<std::uint64_t>{1, 2}));

    runner.StartRoutine(runner.GameWait(0.1f));
    test.scene().Destroy(runner.GetObject());
    // The runner is gone after this, so the check reads the world's routine count and not the
    // runner.
    test.Step(20);
    EXPECT_EQ(test.world.Routines().Count(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheOwnerEndsItsRoutines) {
    runner.StartRoutine(runner.GameWait(0.1f));
    runner.GetObject().SetActive(false);
    // The wait lasts 6 steps, so a routine that was merely paused would record during the second
    // run of 10.
    test.Step(10);
    runner.GetObject().SetActive(true);
    test.Step(10);
    EXPECT_TRUE(runner.steps.empty());
    EXPECT_EQ(test.world.Routines().Count(), 0u);  // ended, not left waiting
}

}  // namespace
