/*
 * Checks three helpers for physics components: a limiter that caps a body's speed when the world
 * steps, a union of collider bounds, and a gizmo that draws a box collider. The limiter tests
 * share a fixture with a world, one body and its limiter, while the others build a world of their
 * own. Time is advanced through Step, sixty frames to the second, so the counts passed to it stand
 * for durations. The limiter's expected values rest on its default limit of 100.
 */
#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "recording_gizmo_canvas.h"
#include "support/test_world.h"
#include "utility/box_collider_gizmo.h"
#include "utility/engine_utilities.h"
#include "utility/rigidbody_velocity_limiter.h"

namespace {

using platform::SceneObject;

class VelocityLimiterTest : public ::testing::Test {
protected:
    VelocityLimiterTest() {
        SceneObject& object = world.scene().CreateObject("body");
        body = &object.AddComponent<platform::Rigidbody>();
        // With gravity on, the body would gain speed during a step and the exact velocities
        // expected below would not hold.
        body->useGravity = false;
        limiter = &object.AddComponent<RigidbodyVelocityLimiter>();
    }
    testing_support::TestWorld world;
    // Both point at components of an object in world's scene, so they are good only while world
    // lives.
    platform::Rigidbody* body = nullptr;
    RigidbodyVelocityLimiter* limiter = nullptr;
};

TEST_F(VelocityLimiterTest, CapsTheSpeedKeepingTheDirection) {
    // Nothing here sets the reference: the limiter is expected to find the body on its own object.
    EXPECT_EQ(limiter->rigidbody.Get(), body);
    // The second case has length 200, twice the limit, so each part is halved; the third is under
    // the limit and keeps its sign.
    struct Case {
        glm::vec3 velocity;
        glm::vec3 limited;
    } const cases[] = {
        {{0, 0, 100}, {0, 0, 100}},  // exactly at the limit: untouched
        {{0, 120, 160}, {0, 60, 80}},
        {{-10, 0, 0}, {-10, 0, 0}},
    };
    for (const Case& c : cases) {
        body->velocity = c.velocity;
        world.Step();
        EXPECT_NEAR(body->velocity.x, c.limited.x, 1e-4f);
        EXPECT_NEAR(body->velocity.y, c.limited.y, 1e-4f);
        EXPECT_NEAR(body->velocity.z, c.limited.z, 1e-4f);
    }
}

TEST_F(VelocityLimiterTest, ANewTemporaryOverrideReplacesThePendingRestore) {
    // Real time: the restore does not wait for a paused game.
    world.world.SetTimeScale(0.0f);
    // This restore would fall due at 2 s. The second call, made at 1 s, moves it to 3 s, so the
    // limit is still 8 at 2.9 s.
    limiter->TemporarilyOverrideMaxVelocity(5, 2);
    world.Step(60);
    limiter->TemporarilyOverrideMaxVelocity(8, 2);
    world.Step(114);  // 2.9 s after the first call
    EXPECT_FLOAT_EQ(limiter->CurrentMaxVelocity(), 8);
    world.Step(12);  // 3.1 s
    EXPECT_FLOAT_EQ(limiter->CurrentMaxVelocity(), 100);
}

TEST_F(VelocityLimiterTest, APermanentOverrideIsUndoneByThePendingRestore) {
    limiter->TemporarilyOverrideMaxVelocity(5, 1);
    limiter->OverrideMaxVelocity(20);
    body->velocity = {0, 0, 30};
    world.Step();
    EXPECT_NEAR(glm::length(body->velocity), 20, 1e-4f);
    world.Step(60);
    EXPECT_FLOAT_EQ(limiter->CurrentMaxVelocity(), 100);
}

TEST_F(VelocityLimiterTest, InitialLimitIsReadAtCreation) {
    SceneObject& object = world.scene().CreateObject("other");
    RigidbodyVelocityLimiter* other = nullptr;
    {
        // Creation waits until the scope closes, so the 7 set inside it becomes the initial limit,
        // and the later 50 and 1 do not.
        platform::Scene::BuildScope scope(world.scene());
        other = &object.AddComponent<RigidbodyVelocityLimiter>();
        other->maxVelocity = 7;
    }
    other->maxVelocity = 50;
    other->OverrideMaxVelocity(1);
    other->RestoreInitialLimit();
    EXPECT_FLOAT_EQ(other->CurrentMaxVelocity(), 7);
    EXPECT_EQ(other->rigidbody.Get(), nullptr);
    world.Step();  // no body: nothing to limit
}

TEST(CombineColliderBoundsTest, HoldsEveryCollider) {
    testing_support::TestWorld world;
    SceneObject& a = world.scene().CreateObject("a");
    auto& box = a.AddComponent<platform::BoxCollider>();
    box.size = {2, 2, 2};
    SceneObject& b = world.scene().CreateObject("b");
    b.GetTransform().SetPosition({10, 0, 0});
    auto& sphere = b.AddComponent<platform::SphereCollider>();
    sphere.radius = 1;

    const platform::Bounds one = EngineUtilities::CombineColliderBounds({&box});
    EXPECT_EQ(one.min, glm::vec3(-1));
    EXPECT_EQ(one.max, glm::vec3(1));
    // The sphere spans 9 to 11 along x and the box -1 to 1, so together they reach from -1 to 11.
    const platform::Bounds both = EngineUtilities::CombineColliderBounds({&sphere, &box});
    EXPECT_EQ(both.min, glm::vec3(-1, -1, -1));
    EXPECT_EQ(both.max, glm::vec3(11, 1, 1));
    const platform::Bounds none = EngineUtilities::CombineColliderBounds({});
    EXPECT_EQ(none.Size(), glm::vec3(0));
}

TEST(BoxColliderGizmoTest, DrawsTheCollidersBoxWhenAsked) {
    testing_support::TestWorld world;
    SceneObject& object = world.scene().CreateObject("box");
    auto& box = object.AddComponent<platform::BoxCollider>();
    box.center = {0, 1, 0};
    box.size = {3, 2, 1};
    auto& gizmo = object.AddComponent<BoxColliderGizmo>();
    EXPECT_EQ(gizmo.boxCollider.Get(), &box);

    utility_test::RecordingGizmoCanvas canvas;
    gizmo.DrawGizmosSelected(canvas);
    EXPECT_EQ(canvas.cubes.size(), 0u);
    gizmo.DrawGizmos(canvas);
    ASSERT_EQ(canvas.cubes.size(), 1u);
    EXPECT_EQ(canvas.cubes.back().first, box.center);
    EXPECT_EQ(canvas.cubes.back().second, box.size);

    // The flag swaps the roles: of the next two calls only one draws, which takes the count from 1
    // to 2.
    gizmo.OnSelectedOnly = true;
    gizmo.DrawGizmos(canvas);
    gizmo.DrawGizmosSelected(canvas);
    EXPECT_EQ(canvas.cubes.size(), 2u);

    gizmo.boxCollider.Reset();
    gizmo.DrawGizmosSelected(canvas);
    EXPECT_EQ(canvas.cubes.size(), 2u);
}

}  // namespace
