/*
 * Checks a rig that trails a door along z, stops on request, and on a restart clears the room
 * below it and snaps back behind the door. The tests move the door, step the world so that the rig
 * updates, and read the rig's position. Unless a test sets another distance, the expected values
 * rest on a default of 10.
 */
#include "level_content/room_follow.h"

#include <gtest/gtest.h>

#include "level_content/room.h"
#include "level_content/room_scene_animation.h"
#include "platform/core/scene.h"
#include "support/test_world.h"

namespace {

struct RoomFollowTest : ::testing::Test {
    testing_support::TestWorld test;
    // This and the references below are set up from the members above them, so the order of
    // declaration matters.
    platform::Scene& scene = test.scene();
    platform::SceneObject& door = scene.CreateObject("door");
    platform::SceneObject& parent = scene.CreateObject("room parent");
    RoomFollow& follow = parent.AddComponent<RoomFollow>();
};

TEST_F(RoomFollowTest, TrailsTheDoorAlongZOnly) {
    follow.playerTargetVehicle = door;
    parent.GetTransform().SetPosition({3.0f, 1.5f, 100.0f});
    door.GetTransform().SetPosition({-2.0f, 7.0f, 25.0f});
    test.Step();
    // 25 - 10 = 15 along z, reached in one step from 100 without easing; x and y keep the rig's
    // own values.
    EXPECT_EQ(parent.GetTransform().Position(), glm::vec3(3.0f, 1.5f, 15.0f));
    // The distance is read afresh on each update, so the next step gives 40 - 4 = 36.
    follow.zFollowDistance = 4.0f;
    door.GetTransform().SetPosition({5.0f, 0.0f, 40.0f});
    test.Step();
    EXPECT_EQ(parent.GetTransform().Position(), glm::vec3(3.0f, 1.5f, 36.0f));
}

TEST_F(RoomFollowTest, StaysWhereItStoppedUntilTheRestart) {
    follow.playerTargetVehicle = door;
    door.GetTransform().SetPosition({0.0f, 0.0f, 50.0f});
    test.Step();
    follow.StopFollowing();
    door.GetTransform().SetPosition({0.0f, 0.0f, 56.0f});
    test.Step();
    // Still 50 - 10 from before the stop; following the door to 56 would have given 46.
    EXPECT_FLOAT_EQ(parent.GetTransform().Position().z, 40.0f);
    door.GetTransform().SetPosition({0.0f, 0.0f, 2.0f});
    follow.Restart();
    door.GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
    // The restart must also switch following on again: without it the rig would not reach 5 - 10 =
    // -5.
    test.Step();
    EXPECT_FLOAT_EQ(parent.GetTransform().Position().z, -5.0f);
}

TEST_F(RoomFollowTest, RestartRestartsTheRoomBelowAndIsHarmlessWithoutOne) {
    follow.Restart();  // no room: nothing happens
    test.Step();
    EXPECT_TRUE(parent.IsAlive());

    // The room sits two levels down, so the search must go deeper than the direct children.
    auto& holder = scene.CreateObject("holder", &parent.GetTransform());
    auto& roomObject = scene.CreateObject("room", &holder.GetTransform());
    roomObject.AddComponent<Room>();
    // A Ref can be asked whether its object is still alive, which a plain C++ reference cannot
    // once the object is destroyed.
    const platform::Ref<platform::SceneObject> room(roomObject);
    follow.Restart();
    test.Step();
    EXPECT_FALSE(room.IsValid());
    EXPECT_TRUE(parent.IsAlive());
    EXPECT_EQ(holder.GetTransform().ChildCount(), 0);
}

TEST_F(RoomFollowTest, TheRoomStandingBelowNowGoesToItsEndPosition) {
    follow.PutRoomOnEndPosition();  // no room yet: nothing happens
    auto& end = scene.CreateObject("end of track");
    end.GetTransform().SetPosition({0.0f, 0.0f, 58.0f});
    auto& roomObject = scene.CreateObject("room", &parent.GetTransform());
    roomObject.AddComponent<RoomSceneAnimation>().roomEndPosition = end.GetTransform();
    test.Step();
    // The first call found no room, so this one must search again and not rely on an earlier
    // result.
    follow.PutRoomOnEndPosition();
    EXPECT_EQ(roomObject.GetTransform().Parent(), &end.GetTransform());
    EXPECT_EQ(roomObject.GetTransform().Position(), glm::vec3(0.0f, 0.0f, 58.0f));
}

TEST_F(RoomFollowTest, RestartSnapsTheRigBehindTheRestartedDoorAtOnce) {
    // Where a run ended: the rig trails the door far down the track.
    follow.playerTargetVehicle = door;
    door.GetTransform().SetPosition({1.0f, 0.0f, 77.3f});
    test.Step();
    ASSERT_FLOAT_EQ(parent.GetTransform().Position().z, 67.3f);
    // The next level restarts the door; the room that comes in before the rig's next update
    // must stand behind the door, not a track length away.
    door.GetTransform().SetPosition({0.0f, 0.0f, 2.0f});
    follow.Restart();
    // 2 - 10 = -8, checked without a step, so Restart itself must move the rig.
    EXPECT_FLOAT_EQ(parent.GetTransform().Position().z, -8.0f);
}

}  // namespace
