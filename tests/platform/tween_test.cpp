/*
 * Checks the tween service by stepping a test world frame by frame and comparing the animated
 * values with hand-computed ones. A frame lasts 1/60 s, so a tween of 0.5 s takes 30 steps. The
 * tests make a tween on the service, keep its handle where they need to kill or query it, then
 * step the world, which is what moves the value and fires the completion callbacks. They cover
 * easing, time scale, transforms, lifetime of owners and targets, chaining, killing, delayed calls
 * and punches.
 */
#include "platform/animation/tween_service.h"

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "support/expect_math.h"
#include "support/test_world.h"

namespace {

using platform::Ease;
using platform::Tween;

// Has no behaviour of its own; the tests need a component that tweens can belong to and end with.
struct Owner : platform::Component {};

class TweenTest : public ::testing::Test {
protected:
    testing_support::TestWorld test;
    // Members are initialised in declaration order, so test has to stay above the references taken
    // from it, and object above owner.
    platform::SceneObject& object = test.scene().CreateObject("tweener");
    Owner& owner = object.AddComponent<Owner>();
    platform::TweenService& tweens = test.world.Tweens();
    float value = 0.0f;

    // Goes through a getter and a setter on the fixture's value, so a test can change value
    // directly and the tween sees it when it reads its start.
    Tween TweenValue(float to, float duration) {
        return tweens.To(
            owner, [this] { return value; }, [this](float v) { value = v; }, to, duration);
    }
};

TEST_F(TweenTest, StartsFromTheValueWhenItStartsRunningAndEndsOnTheTarget) {
    int completed = 0;
    TweenValue(10.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    value = 4.0f;  // changed after the tween was made, before it ran
    // 15 frames are 0.25 s, half of the duration: 4 + (10 - 4) * 0.5 = 7. A start value captured
    // at creation would give 5.
    test.Step(15);
    EXPECT_NEAR(value, 7.0f, 1e-3f);
    test.Step(16);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completed, 1);
    test.Step(30);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    TweenValue(1.0f, 1.0f);
    // Halfway in time, out-quad gives 1 - (1 - 0.5)^2 = 0.75, where a linear ease would give 0.5.
    test.Step(30);
    EXPECT_NEAR(value, 0.75f, 1e-3f);
}

TEST_F(TweenTest, GameTimeTweensHoldAtTimeScaleZeroAndRealTimeOnesRun) {
    float realValue = 0.0f;
    TweenValue(1.0f, 0.25f);
    Tween real =
        tweens
            .To(
                owner, [&] { return realValue; }, [&](float v) { realValue = v; }, 1.0f, 0.25f)
            .SetRealTime();
    test.world.SetTimeScale(0.0f);
    // 30 frames are twice the 0.25 s both tweens need, so only the stopped game time can hold
    // value at 0.
    test.Step(30);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(realValue, 1.0f);
    EXPECT_FALSE(real.IsActive());
    test.world.SetTimeScale(1.0f);
    test.Step(30);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, TwoTweensOnOneTargetBothRun) {
    platform::Transform& target = object.GetTransform();
    Tween a = tweens.Scale(owner, target, glm::vec3(2.0f), 0.5f);
    Tween b = tweens.Scale(owner, target, glm::vec3(3.0f), 1.0f);
    // The first tween ends after 30 frames and the second after 60. The second writes the scale
    // for longer, so its target is what remains after 80 frames.
    test.Step(10);
    EXPECT_TRUE(a.IsActive());
    EXPECT_TRUE(b.IsActive());
    test.Step(70);
    EXPECT_FALSE(a.IsActive());
    EXPECT_EQ(target.LocalScale(), glm::vec3(3.0f));
}

TEST_F(TweenTest, TransformTweensReachTheirTargetsInWorldOrLocalSpace) {
    platform::SceneObject& parent = test.scene().CreateObject("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetLocalScale(glm::vec3(2.0f));
    platform::Transform& child =
        test.scene().CreateObject("child", &parent.GetTransform()).GetTransform();
    const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));

    tweens.Move(owner, child, {1, 2, 3}, 0.2f);
    test.Step(20);
    testing_support::ExpectNear(child.Position(), {1, 2, 3});

    tweens.LocalMove(owner, child, {1, 2, 3}, 0.2f);
    test.Step(20);
    // Local (1, 2, 3) under a parent at x = 10 with scale 2 lands on (10 + 2, 4, 6) in the world.
    testing_support::ExpectNear(child.Position(), {12, 4, 6});

    // Turning the parent makes the two spaces differ: an identity world rotation now needs a local
    // one that undoes the turn, while an identity local rotation leaves the child with the
    // parent's turn.
    parent.GetTransform().SetRotation(turn);
    tweens.Rotate(owner, child, glm::quat(1, 0, 0, 0), 0.2f);
    test.Step(20);
    EXPECT_NEAR(glm::dot(child.Rotation(), glm::quat(1, 0, 0, 0)), 1.0f, 1e-5f);

    tweens.LocalRotate(owner, child, glm::quat(1, 0, 0, 0), 0.2f);
    test.Step(20);
    testing_support::ExpectSameRotation(child.Rotation(), turn);
}

TEST_F(TweenTest, EndsSilentlyWithItsOwnerOrItsTarget) {
    platform::SceneObject& other = test.scene().CreateObject("other");
    Owner& otherOwner = other.AddComponent<Owner>();
    platform::SceneObject& moved = test.scene().CreateObject("moved");
    int completed = 0;
    tweens
        .To(
            otherOwner, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f)
        .OnComplete([&] { ++completed; });
    tweens.Move(owner, moved.GetTransform(), {1, 0, 0}, 0.5f).OnComplete([&] { ++completed; });
    // Both tweens must be under way, 5 of 30 frames in, before the first loses its owner and the
    // second its target while its owner lives on.
    test.Step(5);
    test.scene().DestroyImmediate(other);
    test.scene().DestroyImmediate(moved);
    const float held = value;
    test.Step(60);
    EXPECT_EQ(value, held);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, CompletionMayStartNewTweensAndKillOthers) {
    float other = 0.0f;
    Tween victim = tweens.To(
        owner, [&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
    // Starts as an empty handle, which reports inactive; the completion callback fills it in, and
    // that ends the loop below.
    Tween chained;
    TweenValue(1.0f, 0.1f).OnComplete([&] {
        victim.Kill();
        chained = TweenValue(5.0f, 0.1f).SetEase(Ease::Linear);
    });
    int frames = 0;
    // The limit of 20 frames keeps a completion that never fires from hanging the test; 0.1 s
    // needs about 6.
    while (!chained.IsActive() && frames < 20) {
        test.Step();
        ++frames;
    }
    EXPECT_FALSE(victim.IsActive());
    ASSERT_TRUE(chained.IsActive());
    // The chained tween starts on the next frame, from where the first one ended.
    EXPECT_EQ(value, 1.0f);
    test.Step();
    EXPECT_GT(value, 1.0f);
    test.Step(7);
    EXPECT_EQ(value, 5.0f);
    EXPECT_FALSE(chained.IsActive());
    const float held = other;
    test.Step(10);
    EXPECT_EQ(other, held);
}

TEST_F(TweenTest, KillStopsWithoutCompletionAndKillAllTakesOnlyTheOwnersTweens) {
    platform::SceneObject& other = test.scene().CreateObject("other");
    Owner& otherOwner = other.AddComponent<Owner>();
    int completed = 0;
    Tween killed = TweenValue(1.0f, 0.2f).OnComplete([&] { ++completed; });
    killed.Kill();
    TweenValue(1.0f, 0.2f);
    tweens.DelayedCall(otherOwner, 0.1f, [&] { ++completed; });
    // The killed tween no longer counts, which leaves the second value tween and the other owner's
    // delayed call.
    EXPECT_EQ(tweens.ActiveCount(), 2u);
    tweens.KillAll(owner);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    test.Step(20);
    EXPECT_EQ(value, 0.0f);
    // The one completion is the delayed call; the killed tween shares the counter and would have
    // made it 2.
    EXPECT_EQ(completed, 1);
    // A dead handle is harmless.
    killed.SetEase(Ease::InBack).Kill();
    EXPECT_FALSE(killed.IsActive());
}

TEST_F(TweenTest, DelayedCallRunsOnRealTime) {
    int calls = 0;
    test.world.SetTimeScale(0.0f);
    tweens.DelayedCall(owner, 0.5f, [&] { ++calls; });
    // 25 frames are about 0.42 s, just short of the delay; the 10 after them bring it to about
    // 0.58 s.
    test.Step(25);
    EXPECT_EQ(calls, 0);
    test.Step(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, PunchStartsAtThePunchSwingsBothWaysAndSettlesExactlyOnTheStart) {
    platform::Transform& target = object.GetTransform();
    const glm::quat start = platform::QuatFromEuler({0, 30, 0});
    target.SetLocalRotation(start);
    int completed = 0;
    tweens.PunchRotation(owner, target, {0, 0, 20}, 0.5f, 10, 1.0f)
        .SetEase(Ease::Linear)
        .OnComplete([&] { ++completed; });
    float minRoll = 0.0f, maxRoll = 0.0f;
    for (int frame = 0; frame < 40; ++frame) {
        test.Step();
        // The roll relative to the start rotation, in degrees, signed.
        const glm::quat offset = glm::inverse(start) * target.LocalRotation();
        // A rotation by an angle about z has z = sin(angle / 2) and w = cos(angle / 2), so a 20
        // degree roll gives atan2 = 10 degrees, doubled back to 20.
        const float roll = glm::degrees(2.0f * std::atan2(offset.z, offset.w));
        // One frame in: almost the whole punch, a sixth of a swing along.
        if (frame == 0) {
            EXPECT_GT(roll, 15.0f);
        }
        minRoll = std::min(minRoll, roll);
        maxRoll = std::max(maxRoll, roll);
    }
    EXPECT_LT(minRoll, -5.0f);
    EXPECT_LE(maxRoll, 20.0f + 1e-3f);
    EXPECT_EQ(completed, 1);
    // Compared exactly, not within a tolerance, so that repeated punches cannot leave a drift
    // behind.
    EXPECT_EQ(target.LocalRotation(), start);
}

TEST_F(TweenTest, PunchWithoutElasticityNeverCrossesTheStart) {
    platform::Transform& target = object.GetTransform();
    tweens.PunchRotation(owner, target, {10, 0, 0}, 0.5f, 10, 0.0f);
    for (int frame = 0; frame < 40; ++frame) {
        test.Step();
        const glm::quat rotation = target.LocalRotation();
        // x * w is half the sine of the angle about x, so its sign tells the side of the start. It
        // is the same for a quaternion and its negation, which are one rotation.
        EXPECT_GE(rotation.x * rotation.w, -1e-6f) << "frame " << frame;
    }
    EXPECT_EQ(target.LocalRotation(), glm::quat(1, 0, 0, 0));
}

}  // namespace
