/*
 * Tests how a figure's joints are posed from its animator's state, its posture and the time in the
 * cycle. Build makes a figure with an animator whose triggers carry the names of its states; a
 * test sets a trigger, steps the world and reads the joints' local rotations. Other tests call
 * Pose directly and compare the result with PoseFromAngles, the reference for the tabulated poses.
 * The last test moves camera and body to check when posing and drawing stop and start again.
 */
#include "effects/body_pose.h"

#include <cmath>
#include <limits>
#include <utility>

#include <gtest/gtest.h>

#include "effects/figure_look.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/draw_registry.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_fog.h"
#include "platform/render_backend.h"
#include "platform/world.h"
#include "support/test_world.h"

namespace {

using Motion = BodyPose::Motion;

// The whole name has to match, whatever its case: "Walking" is not taken for "Walk". Names without
// a motion of their own, the empty one included, fall back to Idle.
TEST(BodyPoseTest, StateNamesMapToMotionsWithoutRegardToCase) {
    const struct {
        const char* name;
        Motion motion;
    } cases[] = {{"Walk", Motion::Walk},   {"walk", Motion::Walk}, {"Dance", Motion::Dance},
                 {"cheer", Motion::Cheer}, {"sad", Motion::Sulk},  {"Idle", Motion::Idle},
                 {"idle", Motion::Idle},   {"", Motion::Idle},     {"Walking", Motion::Idle}};
    for (const auto& c : cases) EXPECT_EQ(BodyPose::MotionOf(c.name), c.motion) << c.name;
}

class PosedFigure : public ::testing::Test {
protected:
    // The test world's back end is headless: these tests look at poses as a window shows them.
    PosedFigure() { test.world.Renderer().SetLooksSeen(true); }

    testing_support::TestWorld test;
    // The animator of the figure built last: a second Build replaces it, so triggers set through
    // it reach only the newer figure.
    platform::Animator* animator = nullptr;
    FigureParts parts;

    FigureParts Build(bool cool) {
        platform::Scene::BuildScope build(test.scene());
        platform::SceneObject& body = test.scene().CreateObject(cool ? "Cool" : "Lame");
        auto controller = std::make_shared<platform::AnimatorController>();
        // Each state gets a trigger of the same name and a transition from any state, so a test
        // can switch motion with one SetTrigger, whatever was playing before.
        for (const char* state : {"Idle", "Walk", "Dance", "cheer", "sad"}) {
            controller->AddState(state, 0.8f, true);
            controller->AddTrigger(state);
            controller->AddAnyStateTransition(state, state);
        }
        animator = &body.AddComponent<platform::Animator>();
        animator->controller = controller;
        FigureStyle style;
        style.cool = cool;
        return BuildFigure(body, style, std::make_shared<platform::Material>(),
                           platform::Ref<platform::Animator>(*animator));
    }

    // Turns the joint's x angle into a signed one, so that a slight backward lean compares as less
    // than zero: 350 degrees becomes -10, while 25 stays 25.
    static float Pitch(const platform::Ref<platform::Transform>& joint) {
        const glm::vec3 euler = joint->LocalEulerAngles();
        return euler.x > 180.0f ? euler.x - 360.0f : euler.x;
    }
    // The direction in which a limb points, given that it hangs along -y when unturned. The result
    // has length 1: y is -1 for a hanging limb and above 0 for one raised past the horizontal, and
    // z shows the swing to the front or back.
    static glm::vec3 Down(const platform::Ref<platform::Transform>& joint) {
        return joint->LocalRotation() * glm::vec3(0.0f, -1.0f, 0.0f);
    }
};

TEST_F(PosedFigure, AWalkSwingsTheLegsInTurnEveryFrame) {
    parts = Build(true);
    animator->SetTrigger("Walk");
    test.Step(2);
    BodyPose& pose = *parts.pose;
    float widest = 0.0f;
    bool leftAhead = false, rightAhead = false;
    // At a sixtieth of a second each, 48 frames make 0.8 s, the figure given to every state in
    // Build, which leaves time for each leg to come forward.
    for (int frame = 0; frame < 48; ++frame) {
        test.Step();
        const float left = Down(pose.leftLeg).z, right = Down(pose.rightLeg).z;
        // The legs swing against each other.
        EXPECT_LE(left * right, 1e-4f) << frame;
        // The widest spread is kept over all frames, because the legs pass each other during the
        // walk and a single frame could show almost none.
        widest = std::max(widest, std::abs(left - right));
        leftAhead |= left > 0.2f;
        rightAhead |= right > 0.2f;
    }
    EXPECT_GT(widest, 0.5f);
    EXPECT_TRUE(leftAhead);
    EXPECT_TRUE(rightAhead);
}

// With looks unseen the joints must keep the very same rotation, so the quaternions are compared
// exactly. One step after looks are seen again is enough to move the leg.
TEST_F(PosedFigure, NoPoseIsMadeWhereNobodySeesThePictures) {
    parts = Build(true);
    BodyPose& pose = *parts.pose;
    animator->SetTrigger("Walk");
    test.Step(2);
    const glm::quat walking = pose.leftLeg->LocalRotation();
    test.world.Renderer().SetLooksSeen(false);
    test.Step(10);
    EXPECT_EQ(pose.leftLeg->LocalRotation(), walking) << "posed headless";
    test.world.Renderer().SetLooksSeen(true);
    test.Step();
    EXPECT_NE(pose.leftLeg->LocalRotation(), walking);
}

// Neither figure gets a trigger and both are stepped together, so the differences come from the
// style alone. A negative pitch leans back, a positive one forward.
TEST_F(PosedFigure, ALamePersonHunchesAndACoolOneStandsTall) {
    const FigureParts cool = Build(true);
    const FigureParts lame = Build(false);
    test.Step(3);
    EXPECT_LT(Pitch(cool.pose->spine), 0.0f);
    EXPECT_GT(Pitch(lame.pose->spine), 10.0f);
    EXPECT_GT(Pitch(lame.pose->head), Pitch(cool.pose->head) + 10.0f);
    // The cool one wears sunglasses: one part more.
    EXPECT_EQ(cool.renderers.size(), lame.renderers.size() + 1);
}

TEST_F(PosedFigure, ACheerRaisesBothArmsAndASulkHangsTheHead) {
    parts = Build(true);
    BodyPose& pose = *parts.pose;
    animator->SetTrigger("cheer");
    test.Step(10);
    // A y above 0.5 means that the arm points more than 30 degrees above the horizontal.
    EXPECT_GT(Down(pose.leftArm).y, 0.5f);
    EXPECT_GT(Down(pose.rightArm).y, 0.5f);
    animator->SetTrigger("sad");
    test.Step(10);
    // A y below -0.9 keeps the arm within about 26 degrees of straight down. Ten frames after the
    // trigger nothing of the cheer's raised arms may be left.
    EXPECT_LT(Down(pose.leftArm).y, -0.9f);
    EXPECT_GT(Pitch(pose.head), 25.0f);
}

TEST_F(PosedFigure, ADanceMovesTheArmsOverTime) {
    parts = Build(true);
    animator->SetTrigger("Dance");
    test.Step(2);
    const glm::vec3 before = Down(parts.pose->leftArm);
    test.Step(20);
    // Between two directions of length 1, a distance of 0.1 is a turn of nearly 6 degrees, far
    // more than rounding could cause.
    EXPECT_GT(glm::length(Down(parts.pose->leftArm) - before), 0.1f);
    EXPECT_GT(Down(parts.pose->leftArm).y, 0.0f);  // up, above the shoulder
}

TEST_F(PosedFigure, PosesFromTheTableStayWithinATenthOfADegreeOfTheAngles) {
    // Every motion, both postures, across the cycle (off the table's points and on them, and
    // with a crowd's phase): each joint as the angles would turn it, the hips at their height.
    const auto degreesApart = [](const glm::quat& a, const glm::quat& b) {
        // The angle between two rotations is twice the arc cosine of their dot product. The
        // absolute value is needed because q and -q are the same rotation, and the cap at 1
        // because rounding could push the product above it, where acos gives no number.
        return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
    };
    for (const bool cool : {true, false}) {
        parts = Build(cool);
        BodyPose& pose = *parts.pose;
        pose.phase = 0.37f;
        float worst = 0.0f;
        for (int motion = 0; motion < 5; ++motion)
            for (int step = 0; step <= 400; ++step) {
                // Runs from 3 to 4 in steps of 1/400, so whole cycles must be dropped as well.
                // With the phase of 0.37, step 252 gives 3.63 + 0.37 = 4, the start of a cycle,
                // and the steps after it cover the wrap.
                const float cycle = 3.0f + static_cast<float>(step) / 400.0f;
                pose.Pose(static_cast<Motion>(motion), cycle);
                // PoseFromAngles gets neither the phase nor whole cycles taken care of by Pose, so
                // the sum is reduced to its fraction here: 3.5 + 0.37 becomes 0.87.
                const BodyPose::Joints exact = BodyPose::PoseFromAngles(
                    static_cast<Motion>(motion), cycle + 0.37f - std::floor(cycle + 0.37f),
                    pose.slouch);
                const std::pair<const platform::Ref<platform::Transform>*, glm::quat> joints[] = {
                    {&pose.spine, exact.spine},     {&pose.head, exact.head},
                    {&pose.leftArm, exact.leftArm}, {&pose.rightArm, exact.rightArm},
                    {&pose.leftLeg, exact.leftLeg}, {&pose.rightLeg, exact.rightLeg}};
                for (const auto& [joint, rotation] : joints)
                    worst = std::max(worst, degreesApart((*joint)->LocalRotation(), rotation));
                EXPECT_NEAR(pose.hips->LocalPosition().y, pose.hipHeight + exact.bob, 2e-3f);
            }
        EXPECT_LT(worst, 0.1f) << (cool ? "cool" : "lame");
        // A posture may have no table, depending on which ones were asked for earlier in the same
        // process. It is then posed from the angles, and a difference above zero can't be
        // demanded.
        if (BodyPose::TableFor(pose.slouch)) {
            EXPECT_GT(worst, 0.0f) << "between points the pose is blended, not worked out";
        }
        RecordProperty(cool ? "worstCool" : "worstLame", std::to_string(worst));
    }
}

TEST_F(PosedFigure, APostureBeyondTheTablesIsPosedFromItsAngles) {
    parts = Build(true);
    BodyPose& pose = *parts.pose;
    // More postures than the program keeps tables for: the last ones are worked out each time.
    for (const float slouch : {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}) BodyPose::TableFor(slouch);
    // The check holds whatever tests ran before: the loop has asked for five postures, and any
    // slots taken earlier only fill the store sooner.
    EXPECT_EQ(BodyPose::TableFor(0.55f), nullptr);
    pose.slouch = 0.55f;
    pose.Pose(Motion::Walk, 0.123f);
    const BodyPose::Joints exact = BodyPose::PoseFromAngles(Motion::Walk, 0.123f, 0.55f);
    // Without a table there is no blending, so the match has to be exact. The expected rotation is
    // normalised first, as the joint holds a unit rotation.
    EXPECT_EQ(pose.leftLeg->LocalRotation(), glm::normalize(exact.leftLeg));
    EXPECT_EQ(pose.hips->LocalPosition().y, pose.hipHeight + exact.bob);
    // A time that is not a number poses as the angles do, without reading past the table.
    pose.slouch = 0.0f;
    // There is nothing to compare here: the test passes this point if the call returns.
    pose.Pose(Motion::Walk, std::numeric_limits<float>::quiet_NaN());
}

}  // namespace

// A walking body beyond the fog keeps its pose; one that may sleep leaves the late phase. Both
// move again in the frame the camera comes near, and a sleeper laid out elsewhere (WakeUp)
// checks its sight again from there.
TEST_F(PosedFigure, BodiesBeyondTheFogAreNotPosedUntilTheCameraComesNear) {
    platform::SceneObject& eye = test.scene().CreateObject("Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<platform::Camera>();
    for (const bool sleeper : {false, true}) {
        SCOPED_TRACE(sleeper ? "sleeps out of sight" : "stays in the late phase");
        // The pass before left the camera near z = 200, so it goes back to the origin before the
        // new body is placed far away.
        eye.GetTransform().SetPosition(glm::vec3(0.0f));
        parts = Build(true);
        BodyPose& pose = *parts.pose;
        pose.sleepOutOfSight = sleeper;
        platform::Transform& body = pose.GetTransform();
        body.SetPosition({0.0f, 0.0f, 200.0f});
        animator->SetTrigger("Walk");
        // The body's renderers in the slots a frame of the window reads.
        const auto drawn = [&] {
            int count = 0;
            for (const platform::Renderer* renderer : test.world.Draws().RendererSlots())
                count += renderer && renderer->GetTransform().IsChildOf(body);
            // Only renderers under this body count, because the figure of the first pass is still
            // in the scene during the second.
            return count;
        };
        const int drawnParts = drawn();
        ASSERT_GT(drawnParts, 0);
        // Gives the body a few frames to be found out of sight before its pose is taken as the one
        // that must not change.
        test.Step(3);
        const glm::quat still = pose.leftLeg->LocalRotation();
        test.Step(10);
        EXPECT_EQ(pose.leftLeg->LocalRotation(), still) << "posed out of sight";
        EXPECT_EQ(drawn(), sleeper ? 0 : drawnParts) << "only a sleeper leaves the frame's draws";

        // Puts the camera exactly kFogEnd away from the body at z = 200, so the limit itself still
        // counts as within sight.
        eye.GetTransform().SetPosition({0.0f, 0.0f, 200.0f - platform::kFogEnd});
        test.Step();
        EXPECT_NE(pose.leftLeg->LocalRotation(), still) << "not posed within sight";
        EXPECT_EQ(drawn(), drawnParts) << "not drawn within sight";

        if (!sleeper) continue;
        eye.GetTransform().SetPosition(glm::vec3(0.0f));
        test.Step(3);
        const glm::quat asleep = pose.leftLeg->LocalRotation();
        EXPECT_EQ(drawn(), 0);
        // Now the body is only 10 from the camera, yet it sleeps on: the camera's approach woke it
        // above, but its own move does not.
        body.SetPosition({0.0f, 0.0f, 10.0f});
        test.Step(3);
        EXPECT_EQ(pose.leftLeg->LocalRotation(), asleep) << "a moved sleeper waits for WakeUp";
        pose.WakeUp();
        // Read before any step, so WakeUp itself must put the renderers back into their slots. The
        // pose follows in the next step.
        EXPECT_EQ(drawn(), drawnParts) << "woken, drawn in the same frame";
        test.Step();
        EXPECT_NE(pose.leftLeg->LocalRotation(), asleep);
    }
}
