#include "platform/animation/animator.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "support/test_world.h"

namespace {

using platform::Animator;
using platform::AnimatorController;

/// Writes each call, with the state playing at the time, to a shared log, and counts its own
/// updates (a per-animator field).
struct Recorder : platform::StateBehaviour<Recorder> {
    std::shared_ptr<std::vector<std::string>> log;
    std::string label;
    int updates = 0;

    void OnStateEnter(Animator& a) override {
        log->push_back("enter " + label + " " + a.CurrentStateName());
    }
    void OnStateUpdate(Animator&) override { ++updates; }
    void OnStateExit(Animator& a) override {
        log->push_back("exit " + label + " " + a.CurrentStateName());
    }
};

/// Fires a trigger once the first full play of its state is over.
struct AfterFirstPlay : platform::StateBehaviour<AfterFirstPlay> {
    std::string trigger;
    int fired = 0;

    void OnStateUpdate(Animator& a) override {
        if (a.NormalizedTime() > 1.0f) {
            a.SetTrigger(trigger);
            ++fired;
        }
    }
    void OnStateExit(Animator&) override { fired = 0; }
};

std::shared_ptr<AnimatorController> CharacterController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle", 1.0f);
    controller->AddState("Dance", 0.5f);
    controller->AddState("Walk", 1.0f);
    controller->AddState("Wave", 0.5f, false);
    controller->AddTransition("Idle", "Dance", "Dance");
    controller->AddAnyStateTransition("Walk", "Walk");
    controller->AddAnyStateTransition("Idle", "Idle");
    controller->AddTransition("Idle", "Wave", "Wave");
    controller->AddExitTransition("Wave", "Idle", 1.0f);
    controller->AddInteger("Variant", 2);
    controller->AddFloat("Blend", 0.5f);
    return controller;
}

class AnimatorTest : public ::testing::Test {
protected:
    testing_support::TestWorld test;

    Animator& Make(std::shared_ptr<const AnimatorController> controller) {
        platform::SceneObject& object = test.scene().CreateObject("character");
        platform::Scene::BuildScope scope(test.scene());
        Animator& animator = object.AddComponent<Animator>();
        animator.controller = std::move(controller);
        return animator;
    }
};

TEST_F(AnimatorTest, TriggersTakeTransitionsFromAStateOrFromAnyState) {
    Animator& animator = Make(CharacterController());
    EXPECT_EQ(animator.CurrentStateName(), "Idle");

    animator.SetTrigger("Dance");
    test.Step();
    EXPECT_EQ(animator.CurrentStateName(), "Dance");
    EXPECT_FALSE(animator.GetTrigger("Dance"));  // taken, so reset

    // No transition from Dance on "Dance": the trigger waits.
    animator.SetTrigger("Dance");
    test.Step();
    EXPECT_EQ(animator.CurrentStateName(), "Dance");
    EXPECT_TRUE(animator.GetTrigger("Dance"));

    animator.SetTrigger("Walk");
    test.Step();
    EXPECT_EQ(animator.CurrentStateName(), "Walk");
    animator.SetTrigger("Idle");
    test.Step();
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    // The waiting "Dance" trigger is taken as soon as Idle plays again.
    test.Step();
    EXPECT_EQ(animator.CurrentStateName(), "Dance");

    animator.SetTrigger("Idle");
    animator.ResetTrigger("Idle");
    test.Step();
    EXPECT_EQ(animator.CurrentStateName(), "Dance");
}

TEST_F(AnimatorTest, NormalisedTimeCountsPlaysAndLoopingStatesKeepCounting) {
    Animator& animator = Make(CharacterController());
    test.Step(90);  // Idle: 1.5 s of a 1 s clip
    EXPECT_NEAR(animator.NormalizedTime(), 1.5f, 1e-3f);
    EXPECT_NEAR(animator.StateTime(), 0.5f, 1e-3f);

    test.world.SetTimeScale(0.0f);
    test.Step(30);
    EXPECT_NEAR(animator.NormalizedTime(), 1.5f, 1e-3f);
    test.world.SetTimeScale(1.0f);

    // A state that does not loop stops at 1 and leaves on its exit time.
    animator.SetTrigger("Wave");
    test.Step();
    EXPECT_EQ(animator.CurrentStateName(), "Wave");
    EXPECT_NEAR(animator.NormalizedTime(), 1.0f / 30.0f, 1e-4f);
    test.Step(29);
    EXPECT_EQ(animator.CurrentStateName(), "Wave");
    EXPECT_EQ(animator.NormalizedTime(), 1.0f);
    EXPECT_NEAR(animator.StateTime(), 0.5f, 1e-5f);
    test.Step();
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ParametersStartAtTheirDefaults) {
    Animator& animator = Make(CharacterController());
    EXPECT_EQ(animator.GetInteger("Variant"), 2);
    EXPECT_EQ(animator.GetFloat("Blend"), 0.5f);
    animator.SetInteger("Variant", 3);
    animator.SetFloat("Blend", 0.25f);
    EXPECT_EQ(animator.GetInteger("Variant"), 3);
    EXPECT_EQ(animator.GetFloat("Blend"), 0.25f);
    EXPECT_EQ(animator.GetInteger("Unknown"), 0);
    animator.Rebind();
    EXPECT_EQ(animator.GetInteger("Variant"), 2);
}

TEST_F(AnimatorTest, BehavioursHearEnterUpdateAndExitOnTheirOwnCopies) {
    auto log = std::make_shared<std::vector<std::string>>();
    auto controller = CharacterController();
    Recorder idle;
    idle.log = log;
    idle.label = "idle";
    controller->states[0].AddBehaviour(idle);
    Recorder dance = idle;
    dance.label = "dance";
    controller->states[1].AddBehaviour(dance);

    Animator& first = Make(controller);
    Animator& second = Make(controller);
    EXPECT_EQ(*log, (std::vector<std::string>{"enter idle Idle", "enter idle Idle"}));
    log->clear();

    test.Step(3);
    first.SetTrigger("Dance");
    test.Step();
    EXPECT_EQ(*log, (std::vector<std::string>{"exit idle Idle", "enter dance Dance"}));
    EXPECT_EQ(first.CurrentStateName(), "Dance");
    EXPECT_EQ(second.CurrentStateName(), "Idle");
    // The prototype was never called; each animator counted its own updates.
    EXPECT_EQ(static_cast<const Recorder&>(*controller->states[0].behaviours[0]).updates, 0);
}

TEST_F(AnimatorTest, ABehaviourCanFireATriggerOnEveryUpdateAfterTheFirstPlay) {
    auto controller = CharacterController();
    AfterFirstPlay next;
    next.trigger = "Walk";
    controller->states[1].AddBehaviour(next);  // Dance, 0.5 s
    Animator& animator = Make(controller);
    animator.SetTrigger("Dance");
    test.Step(29);
    EXPECT_FALSE(animator.GetTrigger("Walk"));
    int frames = 0;
    while (!animator.GetTrigger("Walk") && frames < 5) {
        test.Step();
        ++frames;
    }
    // Fired in the update where the time passed 1; the transition follows on the next one.
    EXPECT_EQ(animator.CurrentStateName(), "Dance");
    EXPECT_GT(animator.NormalizedTime(), 1.0f);
    test.Step();
    EXPECT_EQ(animator.CurrentStateName(), "Walk");
}

/// Switches state from inside its own enter call.
struct Redirect : platform::StateBehaviour<Redirect> {
    void OnStateEnter(Animator& a) override { a.Play("Walk"); }
};

TEST_F(AnimatorTest, ABehaviourMaySwitchStateFromInsideItsCall) {
    auto controller = CharacterController();
    controller->states[1].AddBehaviour(Redirect{});
    Animator& animator = Make(controller);
    animator.SetTrigger("Dance");
    test.Step();
    EXPECT_EQ(animator.CurrentStateName(), "Walk");
}

TEST_F(AnimatorTest, AControllerGivenAfterCreationKeepsTheTriggersSetAfterIt) {
    Animator& animator = test.scene().CreateObject("late").AddComponent<Animator>();
    animator.controller = CharacterController();
    animator.SetTrigger("Walk");
    test.Step();
    EXPECT_EQ(animator.CurrentStateName(), "Walk");
}

TEST_F(AnimatorTest, WithoutAControllerItDoesNothing) {
    Animator& animator = Make(nullptr);
    animator.SetTrigger("Idle");
    test.Step(3);
    EXPECT_EQ(animator.CurrentStateName(), "");
    EXPECT_FALSE(animator.Play("Idle"));
}

}  // namespace

namespace {

// An idle animator leaves the update phase; its time reads as if it had run, and a trigger set
// while it sleeps is taken in the same frame as when it ran every frame.
TEST_F(AnimatorTest, AnIdleAnimatorSleepsYetReadsAndAnswersAsIfAwake) {
    Animator& sleeper = Make(CharacterController());
    test.Step(30);
    EXPECT_EQ(sleeper.CurrentStateName(), "Idle");
    EXPECT_NEAR(sleeper.NormalizedTime(), 0.5f, 1e-4f);
    EXPECT_NEAR(sleeper.StateTime(), 0.5f, 1e-4f);

    sleeper.SetTrigger("Dance");
    test.Step();
    EXPECT_EQ(sleeper.CurrentStateName(), "Dance");
    EXPECT_NEAR(sleeper.NormalizedTime(), 1.0f / 30.0f, 1e-4f);
    test.Step(15);
    EXPECT_NEAR(sleeper.NormalizedTime(), 16.0f / 30.0f, 1e-4f);

    // Disabled, its time stands still, asleep or not.
    sleeper.SetEnabled(false);
    test.Step(30);
    EXPECT_NEAR(sleeper.NormalizedTime(), 16.0f / 30.0f, 1e-4f);
    sleeper.SetEnabled(true);
    test.Step(15);
    EXPECT_NEAR(sleeper.NormalizedTime(), 31.0f / 30.0f, 1e-3f);

    // A timed exit keeps it awake: Wave goes back to Idle after one play.
    sleeper.SetTrigger("Idle");
    test.Step();
    sleeper.SetTrigger("Wave");
    test.Step(30);
    EXPECT_EQ(sleeper.CurrentStateName(), "Wave");
    test.Step(2);
    EXPECT_EQ(sleeper.CurrentStateName(), "Idle");
}

}  // namespace

namespace {

// Animators of one controller read its tables; one that resolves a trigger the controller does
// not declare works on a copy of its own, so the others (and those made later) are unchanged.
TEST_F(AnimatorTest, AnimatorsShareTheControllersTablesAndResolveUndeclaredTriggersAlone) {
    auto controller = CharacterController();
    // "Late" is not declared: only an animator that sets it can take this transition.
    controller->transitions.push_back({"Idle", "Wave", "Late", -1.0f});
    const platform::AnimatorBindings* shared = controller->Bindings().get();
    const int late = static_cast<int>(controller->transitions.size()) - 1;
    ASSERT_EQ(shared->transitions[static_cast<std::size_t>(late)].trigger, -2);

    Animator& first = Make(controller);
    Animator& second = Make(controller);
    first.SetTrigger("Late");
    test.Step();
    EXPECT_EQ(first.CurrentStateName(), "Wave");
    EXPECT_EQ(second.CurrentStateName(), "Idle");
    EXPECT_FALSE(second.GetTrigger("Late"));

    // The shared tables still wait for the trigger; a later animator starts from them.
    EXPECT_EQ(controller->Bindings().get(), shared);
    EXPECT_EQ(shared->transitions[static_cast<std::size_t>(late)].trigger, -2);
    EXPECT_TRUE(shared->unresolvedTriggers);
    Animator& third = Make(controller);
    test.Step();
    EXPECT_EQ(third.CurrentStateName(), "Idle");
    second.SetTrigger("Late");
    third.SetTrigger("Dance");
    test.Step();
    EXPECT_EQ(second.CurrentStateName(), "Wave");
    EXPECT_EQ(third.CurrentStateName(), "Dance");

    // A rebind goes back to the shared tables and to the declared parameters only.
    first.Rebind();
    EXPECT_FALSE(first.GetTrigger("Late"));
    EXPECT_EQ(first.CurrentStateName(), "Idle");
    test.Step();
    EXPECT_EQ(first.CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ACopyOfAControllerWorksOutItsOwnTables) {
    auto controller = CharacterController();
    const std::size_t states = controller->Bindings()->stateNameIds.size();
    auto copy = std::make_shared<AnimatorController>(*controller);
    copy->AddState("Jump", 0.5f, false);
    copy->AddExitTransition("Jump", "Idle", 1.0f);
    copy->AddAnyStateTransition("Jump", "Jump");
    EXPECT_EQ(controller->Bindings()->stateNameIds.size(), states);
    ASSERT_EQ(copy->Bindings()->stateNameIds.size(), states + 1);
    EXPECT_TRUE(copy->Bindings()->timedExit.back());

    Animator& jumper = Make(copy);
    jumper.SetTrigger("Jump");
    test.Step();
    EXPECT_EQ(jumper.CurrentStateName(), "Jump");
    test.Step(31);
    EXPECT_EQ(jumper.CurrentStateName(), "Idle");
}

}  // namespace
