/*
 * Drives the club's switch between its running placement and its end placement, and back. The
 * fixture wires a room with two small walls and an end wall to a separate end object. The first
 * step records the start placement, so a test sets that placement before stepping and moves things
 * afterwards; Restart is then expected to bring the recorded one back.
 */
#include "level_content/room_scene_animation.h"

#include <gtest/gtest.h>
#include <glm/gtc/epsilon.hpp>

#include "platform/core/scene.h"
#include "support/test_world.h"

namespace {

bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}
/// The same rotation as Euler angles `degrees` (quaternions compared up to sign).
bool Turned(const platform::Transform& transform, const glm::vec3& degrees) {
    // The absolute value is needed because q and -q are the same rotation. The dot product is the
    // cosine of half the angle between the two, so this limit lets about half a degree through.
    return std::abs(glm::dot(transform.Rotation(), platform::QuatFromEuler(degrees))) >
           1.0f - 1e-5f;
}

struct RoomSceneAnimationTest : ::testing::Test {
    testing_support::TestWorld test;
    platform::Scene& scene = test.scene();
    platform::SceneObject& end = scene.CreateObject("end");
    platform::SceneObject& roomObject = scene.CreateObject("room");
    platform::SceneObject& left = scene.CreateObject("left", &roomObject.GetTransform());
    platform::SceneObject& right = scene.CreateObject("right", &roomObject.GetTransform());
    platform::SceneObject& wall = scene.CreateObject("wall", &roomObject.GetTransform());
    // Members are initialised in declaration order, so the end object and the walls above already
    // exist when the lambda wires them in, and the component is complete before a test takes its
    // first step.
    RoomSceneAnimation& animation = [&]() -> RoomSceneAnimation& {
        auto& a = roomObject.AddComponent<RoomSceneAnimation>();
        a.roomEndPosition = end.GetTransform();
        a.smallWalls = {left, right};
        a.wall = wall;
        return a;
    }();

    void ExpectRunning(const glm::vec3& position) {
        EXPECT_TRUE(Near(roomObject.GetTransform().Position(), position));
        EXPECT_EQ(roomObject.GetTransform().LocalScale(), glm::vec3(2.0f));
        EXPECT_TRUE(Turned(roomObject.GetTransform(), {0.0f, -90.0f, 0.0f}));
        EXPECT_TRUE(left.ActiveSelf());
        EXPECT_TRUE(right.ActiveSelf());
        EXPECT_FALSE(wall.ActiveSelf());
    }
};

TEST_F(RoomSceneAnimationTest, EndPlacementThenRestartRestoresTheRunningPlacement) {
    end.GetTransform().SetPosition({20.0f, 1.0f, 90.0f});
    end.GetTransform().SetEulerAngles({0.0f, 10.0f, 0.0f});
    roomObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    test.Step();  // first frame: the start position is recorded
    // Moving away after the recording shows that Restart returns to z -10, not to the last place
    // at z 30.
    roomObject.GetTransform().SetPosition({4.0f, 0.0f, 30.0f});

    animation.PutRoomOnEndPosition();
    EXPECT_EQ(roomObject.GetTransform().Parent(), &end.GetTransform());
    EXPECT_EQ(roomObject.GetTransform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(roomObject.GetTransform().LocalScale(), glm::vec3(1.0f));
    // The end object is itself turned by 10 degrees, yet the expected yaw is 45 and not 55: the
    // parent's turn is not added on top.
    EXPECT_TRUE(Turned(roomObject.GetTransform(), {0.0f, 45.0f, 0.0f}));
    EXPECT_FALSE(left.ActiveSelf());
    EXPECT_FALSE(right.ActiveSelf());
    EXPECT_FALSE(wall.ActiveSelf()) << "the club's own back wall stands behind the guests";

    animation.Restart();
    EXPECT_EQ(roomObject.GetTransform().Parent(), nullptr);
    ExpectRunning({0.0f, 0.0f, -10.0f});
}

TEST_F(RoomSceneAnimationTest, InsideAMovingParentRestartReturnsUnderThatParent) {
    platform::SceneObject& holder = scene.CreateObject("holder");
    roomObject.GetTransform().SetParent(&holder.GetTransform(), false);
    roomObject.GetTransform().SetLocalPosition({0.0f, 0.0f, 3.0f});
    test.Step();
    holder.GetTransform().SetPosition({0.0f, 0.0f, 50.0f});  // the room moved on with the door

    animation.PutRoomOnEndPosition();
    animation.Restart();
    EXPECT_EQ(roomObject.GetTransform().Parent(), &holder.GetTransform());
    // The start is kept relative to the parent: local z 3 under a holder now at 50 gives 53. A
    // start kept in world space would bring the room back to 3, behind the door.
    ExpectRunning({0.0f, 0.0f, 53.0f});
}

}  // namespace
