/*
 * Checks components that steer a transform: an adapter with move and rotate commands, two that
 * look at something, a rotation lock, a spinner and a follower that trails its target by one
 * frame. The fixture supplies a world and a helper for making objects. Most tests set a pose, add
 * the component, step the world and compare the resulting pose. Parents and starting rotations are
 * chosen so that world and local results differ, which shows up any mix-up of the two spaces.
 */
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "support/expect_math.h"
#include "support/test_world.h"
#include "utility/auto_rotator.h"
#include "utility/follow_last_frames_pose.h"
#include "utility/lock_rotation.h"
#include "utility/look_at_camera.h"
#include "utility/look_at_target_object.h"
#include "utility/transfom_inspector_adapter.h"

namespace {

using platform::SceneObject;

using testing_support::ExpectNear;
using testing_support::ExpectSameRotation;

class TransformComponentsTest : public ::testing::Test {
protected:
    SceneObject& Make(const std::string& name, SceneObject* parent = nullptr) {
        // Without a parent the object is created at the root of the scene, where local and world
        // pose are the same.
        return world.scene().CreateObject(name, parent ? &parent->GetTransform() : nullptr);
    }
    testing_support::TestWorld world;
};

TEST_F(TransformComponentsTest, AdapterActsOnItsOwnTransformByDefault) {
    SceneObject& parent = Make("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    SceneObject& object = Make("object", &parent);
    object.GetTransform().SetLocalPosition({1, 2, 3});
    auto& adapter = object.AddComponent<Varnock::TransfomInspectorAdapter>();
    // After this step the adapter has its target and its start position, which is (10, 0, 0) + (1,
    // 2, 3) = (11, 2, 3) in world space.
    world.Step();
    EXPECT_EQ(adapter.target.Get(), &object.GetTransform());

    adapter.MoveTo({0, 0, 0});
    ExpectNear(object.GetTransform().LocalPosition(), {-10, 0, 0});
    adapter.ResetStartPosition();
    ExpectNear(object.GetTransform().Position(), {11, 2, 3});
    // The same stored value (11, 2, 3) is now expected as the local position, not the (1, 2, 3)
    // the object began with.
    adapter.ResetStartLocalPosition();
    ExpectNear(object.GetTransform().LocalPosition(), {11, 2, 3});
    adapter.SetStartPosition({5, 5, 5});
    adapter.ResetStartPosition();
    ExpectNear(object.GetTransform().Position(), {5, 5, 5});
    // A local zero puts the object on its parent at x = 10, while ResetPosition below goes to the
    // world's origin.
    adapter.ResetLocalPosition();
    ExpectNear(object.GetTransform().Position(), {10, 0, 0});
    adapter.ResetPosition();
    ExpectNear(object.GetTransform().Position(), {0, 0, 0});
    adapter.MoveToLocal({1, 0, 0});
    ExpectNear(object.GetTransform().Position(), {11, 0, 0});

    // The parent's quarter turn separates the two spaces: 45 degrees in world space stays 45,
    // while 45 local comes out as 90 + 45 = 135.
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    adapter.RotateTo({0, 45, 0});
    ExpectSameRotation(object.GetTransform().Rotation(), platform::QuatFromEuler({0, 45, 0}));
    adapter.RotateToLocal({0, 45, 0});
    ExpectSameRotation(object.GetTransform().Rotation(), platform::QuatFromEuler({0, 135, 0}));
    adapter.ResetRotation();
    ExpectSameRotation(object.GetTransform().Rotation(), glm::quat(1, 0, 0, 0));
    adapter.ResetLocalRotation();
    ExpectSameRotation(object.GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(TransformComponentsTest, AdapterWithAGoneTargetDoesNothing) {
    SceneObject& object = Make("object");
    SceneObject& other = Make("other");
    auto& adapter = object.AddComponent<Varnock::TransfomInspectorAdapter>();
    // The target is set before the first step and then destroyed. The adapter must not fall back
    // on its own transform, so the object stays at the origin.
    adapter.target = other.GetTransform();
    world.scene().DestroyImmediate(other);
    world.Step();
    adapter.MoveTo({1, 1, 1});
    ExpectNear(object.GetTransform().Position(), {0, 0, 0});
}

TEST_F(TransformComponentsTest, LookAtCameraFacesTheMainCamera) {
    SceneObject& cameraObject = Make("camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<platform::Camera>();
    cameraObject.GetTransform().SetPosition({0, 0, 10});
    SceneObject& object = Make("object");
    // This rotation is there before the component is added, and it is the original one that
    // KeepOriginalRotation returns to below.
    object.GetTransform().SetEulerAngles({0, 30, 0});
    auto& look = object.AddComponent<LookAtCamera>();
    // A zero up vector gives no direction to look with; the component is expected to replace it
    // with +y.
    look.worldUp = glm::vec3(0.0f);
    world.Step();
    ExpectNear(object.GetTransform().Forward(), {0, 0, 1});
    ExpectNear(look.worldUp, {0, 1, 0});

    // The object now stops facing the camera: the expected rotation is the original 30 degrees
    // with the additional one multiplied on the right, so about the object's own axes.
    look.KeepOriginalRotation = true;
    look.additionalRotation = {0, 0, 90};
    world.Step();
    ExpectSameRotation(object.GetTransform().Rotation(),
                       platform::QuatFromEuler({0, 30, 0}) * platform::QuatFromEuler({0, 0, 90}));

    // With no main camera it is left as it is, wherever the switched-off camera went.
    const glm::quat facing = object.GetTransform().Rotation();
    cameraObject.GetTransform().SetPosition({10, 0, 0});
    cameraObject.SetActive(false);
    world.Step();
    ExpectSameRotation(object.GetTransform().Rotation(), facing);
}

TEST_F(TransformComponentsTest, LookAtTargetObjectThroughASharedObject) {
    SharedObject shared;
    SceneObject& target = Make("target");
    target.GetTransform().SetPosition({5, 0, 0});
    SceneObject& object = Make("object");
    auto& look = object.AddComponent<LookAtTargetObject>();
    // The shared object is still empty, so the first step must leave the rotation alone and not
    // even apply postRotation.
    look.target = ObjectRef(&shared);
    look.postRotation = {0, 90, 0};
    world.Step();
    ExpectSameRotation(object.GetTransform().Rotation(), glm::quat(1, 0, 0, 0));

    // Only the shared object changes here; the component reads its target through it and needs no
    // new assignment.
    shared.SetValue(platform::Ref<SceneObject>(target));
    world.Step();
    // Facing +x, then a quarter turn about the own y axis: facing -z.
    ExpectNear(object.GetTransform().Forward(), {0, 0, -1});
}

TEST_F(TransformComponentsTest, LockRotationAndAutoRotator) {
    SceneObject& locked = Make("locked");
    locked.GetTransform().SetEulerAngles({0, 20, 0});
    // The lock takes the 20 degrees as it is added: no step runs before the rotation is changed to
    // 80, yet 20 is what comes back.
    locked.AddComponent<LockRotation>();
    SceneObject& spinning = Make("spinning");
    // Tilted by 90 degrees about x, so that a turn about the object's own z axis differs from one
    // about the world's.
    spinning.GetTransform().SetEulerAngles({90, 0, 0});
    spinning.AddComponent<AutoRotator>().Speed = {0, 0, 60};

    locked.GetTransform().SetEulerAngles({0, 80, 0});
    world.Step(30);
    ExpectSameRotation(locked.GetTransform().Rotation(), platform::QuatFromEuler({0, 20, 0}));
    // 30 degrees about the object's own z axis.
    ExpectSameRotation(spinning.GetTransform().Rotation(),
                       platform::QuatFromEuler({90, 0, 0}) * platform::QuatFromEuler({0, 0, 30}));
    // The spin follows game time: with the time scale at zero, another 30 frames add nothing to
    // the 30 degrees.
    world.world.SetTimeScale(0.0f);
    world.Step(30);
    ExpectSameRotation(spinning.GetTransform().Rotation(),
                       platform::QuatFromEuler({90, 0, 0}) * platform::QuatFromEuler({0, 0, 30}));
}

/// Moves its object one unit along x late in every frame.
struct LateMover : platform::Component {
    void OnLateUpdate() override { GetTransform().Translate({1, 0, 0}); }
};

TEST_F(TransformComponentsTest, FollowerShowsThePreviousFramesPose) {
    SceneObject& parent = Make("parent");
    SceneObject& follower = Make("follower", &parent);
    // The follower's own rotation is kept as an offset, multiplied on the right of the target's
    // rotation.
    follower.GetTransform().SetLocalEulerAngles({0, 90, 0});
    SceneObject& target = Make("target");
    target.GetTransform().SetEulerAngles({0, 0, 10});
    auto& follow = follower.AddComponent<FollowLastFramesPose>();
    follow.target = target.GetTransform();
    // Created after the follower, yet it moves the target before the follower reads it.
    target.AddComponent<LateMover>();

    world.Step();
    EXPECT_EQ(follower.GetTransform().Parent(), nullptr);
    ExpectNear(follower.GetTransform().Position(), {0, 0, 0});
    ExpectSameRotation(follower.GetTransform().Rotation(),
                       platform::QuatFromEuler({0, 0, 10}) * platform::QuatFromEuler({0, 90, 0}));
    // After frame n the target stands at x = n and the follower at n - 1: in frame 2 they are at 2
    // and 1.
    for (int frame = 2; frame <= 4; ++frame) {
        world.Step();
        ExpectNear(follower.GetTransform().Position(), {frame - 1.0f, 0, 0});
    }

    // The plain reference would dangle once the follower is destroyed, whereas a Ref can still be
    // asked whether its object exists. The follower is expected to be gone within two steps of
    // losing its target.
    const platform::Ref<SceneObject> followerRef(follower);
    world.scene().Destroy(target);
    world.Step();
    world.Step();
    EXPECT_FALSE(followerRef.IsValid());
}

TEST_F(TransformComponentsTest, FollowerWithoutTargetDisablesItself) {
    SceneObject& parent = Make("parent");
    SceneObject& follower = Make("follower", &parent);
    follower.GetTransform().SetLocalPosition({1, 2, 3});
    auto& follow = follower.AddComponent<FollowLastFramesPose>();
    // Without a target the follower must not detach itself either: parent and position stay as
    // they were set.
    world.Step(3);
    EXPECT_FALSE(follow.Enabled());
    EXPECT_EQ(follower.GetTransform().Parent(), &parent.GetTransform());
    ExpectNear(follower.GetTransform().Position(), {1, 2, 3});
}

}  // namespace
