/*
 * Steps a timed callback runner through quarter-second frames and compares the exact calls of each
 * frame. Start, progress and end callbacks write into one list, so their order is checked along
 * with their values. A run ends when its elapsed time exceeds the duration, not when it equals it,
 * and then reports the duration itself before the end call.
 */
#include "utility/better_coroutine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_world.h"

using Varnock::Utility::BetterCoroutine;

namespace {

struct Owner : platform::Component {};

// Short text such as 0.25 lets times share a list with "start" and "end", and six significant
// digits hide small float errors.
std::string Format(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

class BetterCoroutineTest : public ::testing::Test {
protected:
    BetterCoroutineTest() {
        // The worked examples use quarter-second frames.
        world.world.GetTime().maximumDeltaTime = 1.0f;
        owner = &world.scene().CreateObject("owner").AddComponent<Owner>();
    }

    // The run is only built here; the test has to call Start itself, unlike with CreateCoroutine,
    // which starts at once.
    std::shared_ptr<BetterCoroutine> Make(float delay, float step) {
        return std::make_shared<BetterCoroutine>(
            *owner, delay, step, [this] { calls.push_back("start"); },
            [this](float t) { calls.push_back(Format(t)); }, [this] { calls.push_back("end"); });
    }
    /// Runs one frame and returns the calls it made.
    std::vector<std::string> Frame(float delta = 0.25f) {
        calls.clear();
        world.world.Step(delta);
        return calls;
    }

    testing_support::TestWorld world;
    Owner* owner = nullptr;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(BetterCoroutineTest, WorkedExampleInBothModes) {
    struct Case {
        const char* mode;
        float step;
        std::vector<Calls> frames;
    };
    // At 1 s the time equals the duration, so both modes go on for a fifth frame. At 1.25 s the
    // first reports 1.25 and then the final 1; the stepped one is only 0.25 into its next step and
    // reports just the final 1.
    const Case cases[] = {
        {"every frame", 0.0f, {{"0.25"}, {"0.5"}, {"0.75"}, {"1"}, {"1.25", "1", "end"}, {}}},
        {"stepped by 0.5", 0.5f, {{}, {"0.5"}, {}, {"1"}, {"1", "end"}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        calls.clear();
        auto coroutine = Make(1.0f, c.step);
        coroutine->Start();
        EXPECT_EQ(calls, Calls{"start"});
        EXPECT_TRUE(coroutine->IsRunning());
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i + 1));
            EXPECT_EQ(Frame(), c.frames[i]);
        }
        EXPECT_FALSE(coroutine->IsRunning());
        EXPECT_FLOAT_EQ(coroutine->Duration(), 1.0f);
    }
}

TEST_F(BetterCoroutineTest, NegativeDurationFinishesInsideStart) {
    auto coroutine = Make(-0.5f, 0.0f);
    // Zero elapsed time already exceeds -0.5, so the final call and the end come before any frame.
    coroutine->Start();
    EXPECT_EQ(calls, (Calls{"start", "-0.5", "end"}));
    EXPECT_FALSE(coroutine->IsRunning());
}

TEST_F(BetterCoroutineTest, ZeroDurationFinishesOnTheFirstFrameThatMovesTime) {
    auto coroutine = Make(0.0f, 0.0f);
    coroutine->Start();
    world.world.SetTimeScale(0.0f);
    // With time stopped, 0 does not exceed 0, so the run makes a progress call and carries on.
    EXPECT_EQ(Frame(), Calls{"0"});
    world.world.SetTimeScale(1.0f);
    EXPECT_EQ(Frame(), (Calls{"0.25", "0", "end"}));
}

TEST_F(BetterCoroutineTest, PausedTimeKeepsEveryFrameModeCallingAndSteppedModeSilent) {
    auto everyFrame = Make(1.0f, 0.0f);
    everyFrame->Start();
    EXPECT_EQ(Frame(), Calls{"0.25"});
    world.world.SetTimeScale(0.0f);
    EXPECT_EQ(Frame(), Calls{"0.25"});
    EXPECT_EQ(Frame(), Calls{"0.25"});
    everyFrame->Stop();

    auto stepped = Make(1.0f, 0.25f);
    stepped->Start();
    EXPECT_EQ(Frame(), Calls{});
    world.world.SetTimeScale(1.0f);
    EXPECT_EQ(Frame(), Calls{"0.25"});
}

TEST_F(BetterCoroutineTest, LongFrameGivesOneSteppedCall) {
    auto coroutine = Make(2.0f, 0.25f);
    coroutine->Start();
    // 0.8 s covers three steps of 0.25 but gives one call, carrying the real elapsed time.
    EXPECT_EQ(Frame(0.8f), Calls{"0.8"});
    // The surplus was dropped: the counter restarts from zero.
    EXPECT_EQ(Frame(0.2f), Calls{});
    EXPECT_EQ(Frame(0.05f), Calls{"1.05"});
}

TEST_F(BetterCoroutineTest, UpdateTimingChangesStepsButNotTheMode) {
    auto stepped = Make(10.0f, 1.0f);
    stepped->Start();
    EXPECT_EQ(Frame(), Calls{});
    // The elapsed 0.25 s is kept, and a step of zero is met on every frame from here on.
    stepped->UpdateTiming(10.0f, 0.0f);
    EXPECT_EQ(Frame(), Calls{"0.5"});
    EXPECT_EQ(Frame(), Calls{"0.75"});
    stepped->Stop();

    auto everyFrame = Make(10.0f, 0.0f);
    everyFrame->Start();
    // The new duration takes effect at once, while the step of 5 is ignored because this run began
    // in every-frame mode.
    everyFrame->UpdateTiming(0.5f, 5.0f);
    EXPECT_EQ(Frame(), Calls{"0.25"});
    EXPECT_EQ(Frame(), Calls{"0.5"});
    EXPECT_EQ(Frame(), (Calls{"0.75", "0.5", "end"}));
}

TEST_F(BetterCoroutineTest, StopHaltsWhereItStands) {
    auto coroutine = Make(1.0f, 0.0f);
    coroutine->Start();
    Frame();
    coroutine->Stop();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Frame(), Calls{});
    // Stop halts the calls but leaves the running flag set; the flag clears when a run reaches its
    // end.
    EXPECT_TRUE(coroutine->IsRunning());
}

TEST_F(BetterCoroutineTest, StopFromTheProgressCallbackSkipsTheEnd) {
    // Declared before it is assigned because the progress callback captures it by reference in
    // order to stop its own run.
    std::shared_ptr<BetterCoroutine> coroutine;
    coroutine = BetterCoroutine::CreateCoroutine(
        *owner, 0.5f, 0.0f, nullptr,
        [&](float t) {
            calls.push_back(Format(t));
            if (t > 0.5f) coroutine->Stop();
        },
        [&] { calls.push_back("end"); });
    Frame();
    EXPECT_EQ(Frame(), Calls{"0.5"});
    // At 0.75 s the callback stops the run, so neither the final 0.5 nor the end call follows.
    EXPECT_EQ(Frame(), Calls{"0.75"});
    EXPECT_EQ(Frame(), Calls{});
}

TEST_F(BetterCoroutineTest, StopAfterTheEndChangesNothingAndStartRunsAgain) {
    auto coroutine = Make(0.25f, 0.0f);
    coroutine->Start();
    Frame();
    EXPECT_EQ(Frame(), (Calls{"0.5", "0.25", "end"}));
    coroutine->Stop();
    EXPECT_FALSE(coroutine->IsRunning());

    calls.clear();
    coroutine->Start();
    EXPECT_EQ(calls, Calls{"start"});
    // The second run counts from zero again, so its first frame reports 0.25.
    EXPECT_EQ(Frame(), Calls{"0.25"});
    EXPECT_EQ(Frame(), (Calls{"0.5", "0.25", "end"}));
}

TEST_F(BetterCoroutineTest, ShortFormCallsOnceAfterTheDelay) {
    int fired = 0;
    auto coroutine = BetterCoroutine::CreateCoroutine(*owner, 0.5f, [&] { ++fired; });
    Frame();
    Frame();
    EXPECT_EQ(fired, 0);
    // After two frames the time equals the delay of 0.5 s; the third passes it, and only then does
    // the callback fire.
    Frame();
    EXPECT_EQ(fired, 1);
    Frame();
    EXPECT_EQ(fired, 1);
}

TEST_F(BetterCoroutineTest, OwnersDestructionEndsTheRun) {
    auto coroutine = Make(1.0f, 0.0f);
    coroutine->Start();
    Frame();
    world.scene().Destroy(owner->GetObject());
    // The calls of this frame are not compared; silence is required from the next one on, over
    // enough frames to pass the 1 s at which the run would have ended.
    Frame();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Frame(), Calls{});
}

}  // namespace
