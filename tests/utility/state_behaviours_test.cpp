/*
 * Checks two behaviours attached to animator states: one sets a trigger once a looping state has
 * played through, the other draws a random variant each time its state is played. Each test fills
 * in a behaviour, adds it to a state of a controller, and only then creates an animator with that
 * controller. The results are read back through the animator's parameters.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/animation/animator.h"
#include "support/test_world.h"
#include "utility/state_machine_loop_change_bhv.h"
#include "utility/state_machine_randomize_state_bhv.h"

namespace {

using platform::Animator;
using platform::AnimatorController;

// An animator on a new object, given its controller before it is created.
Animator& AddAnimator(testing_support::TestWorld& world,
                      const std::shared_ptr<AnimatorController>& controller) {
    // The scope closes on return, so the caller gets an animator whose creation has already seen
    // the controller.
    platform::Scene::BuildScope scope(world.scene());
    Animator& animator = world.scene().CreateObject("dancer").AddComponent<Animator>();
    animator.controller = controller;
    return animator;
}

TEST(StateMachineLoopChangeBhvTest, FiresOnEveryUpdateAfterTheFirstPlay) {
    testing_support::TestWorld world;
    auto controller = std::make_shared<AnimatorController>();
    Varnock::StateMachineLoopChangeBhv loop;
    loop.stateAfterLoop = "next";
    // A play lasts 0.5 s, or 30 frames: 29 steps fall short of it and 31 pass it. No transition
    // uses the trigger, so it stays set until the test resets it.
    controller->AddState("Dance", 0.5f, true).AddBehaviour(loop);
    controller->AddTrigger("next");

    Animator* animator = &AddAnimator(world, controller);
    world.Step(29);  // under one play
    EXPECT_FALSE(animator->GetTrigger("next"));
    world.Step(2);
    EXPECT_TRUE(animator->GetTrigger("next"));
    animator->ResetTrigger("next");
    world.Step(40);  // into the second and third plays
    EXPECT_TRUE(animator->GetTrigger("next"));
    animator->ResetTrigger("next");
    // A single step after the reset is enough to set the trigger again, so it fires per update and
    // not once per loop.
    world.Step();
    EXPECT_TRUE(animator->GetTrigger("next"));
}

TEST(StateMachineRandomizeStateBhvTest, DrawsEveryVariant) {
    // Both ends of the range 0 to 3 can be drawn. Blending maps a draw to (draw - Min) / (Max -
    // Min), so 1 gives 1/3. The sets compare floats exactly, so the behaviour's division must
    // round as the one written here does.
    struct Case {
        bool blend;
        std::set<float> values;
    } const cases[] = {
        {true, {0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f}},
        {false, {0.0f, 1.0f, 2.0f, 3.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blend ? "blend tree" : "integer");
        testing_support::TestWorld world;
        auto controller = std::make_shared<AnimatorController>();
        StateMachineRandomizeStateBhv randomize;
        randomize.Min = 0;
        randomize.Max = 3;
        randomize.parameterName = "variant";
        randomize.useBlendTree = c.blend;
        controller->AddState("Idle").AddBehaviour(randomize);
        Animator* animator = &AddAnimator(world, controller);
        std::set<float> seen;
        // With four equally likely variants, the chance that 200 draws miss a given one is about
        // 1e-25, so the test does not fail by bad luck.
        for (int i = 0; i < 200; ++i) {
            animator->Play("Idle");
            seen.insert(c.blend ? animator->GetFloat("variant")
                                : static_cast<float>(animator->GetInteger("variant")));
        }
        EXPECT_EQ(seen, c.values);
    }
}

TEST(StateMachineRandomizeStateBhvTest, AnEmptyBlendRangeGivesZero) {
    testing_support::TestWorld world;
    auto controller = std::make_shared<AnimatorController>();
    StateMachineRandomizeStateBhv randomize;
    randomize.Min = 2;
    // Max - Min is 0 here, and a plain division would give 0/0, a NaN that compares unequal to 0.
    randomize.Max = 2;
    randomize.parameterName = "variant";
    randomize.useBlendTree = true;
    controller->AddState("Idle").AddBehaviour(randomize);
    Animator* animator = &AddAnimator(world, controller);
    for (int i = 0; i < 20; ++i) {
        animator->Play("Idle");
        EXPECT_EQ(animator->GetFloat("variant"), 0.0f);
    }
}

}  // namespace
