/*
 * Checks small scene components that react to lifecycle events, destroy or rotate objects, publish
 * them to shared data or draw gizmos. Each test builds its own world, adds the component and then
 * steps time or toggles the object to set it off. Components that act on creation or on enabling
 * are added inside a BuildScope, which holds those callbacks back until listeners and fields are
 * set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording_gizmo_canvas.h"
#include "support/test_world.h"
#include "utility/destroy_helper.h"
#include "utility/destroy_on_release_build.h"
#include "utility/dev_camera_rotator.h"
#include "utility/engine_message_callbacks.h"
#include "utility/object_list_adapter.h"
#include "utility/shared_object_setter.h"
#include "utility/simple_gizmo.h"

namespace {

using platform::Ref;
using platform::SceneObject;

// The first-frame event comes with the first step and is not repeated when the object is enabled
// again. Destroying an active object disables it first, hence the second "disabled" before
// "destroyed".
TEST(EngineMessageCallbacksTest, LifecycleMomentsInOrder) {
    testing_support::TestWorld world;
    std::vector<std::string> moments;
    SceneObject& object = world.scene().CreateObject("object");
    {
        platform::Scene::BuildScope scope(world.scene());
        auto& callbacks = object.AddComponent<EngineMessageCallbacks>();
        const std::pair<BoundEvent*, const char*> lists[] = {
            {&callbacks.WhenCreatedCallback, "created"},
            {&callbacks.WhenEnabledCallback, "enabled"},
            {&callbacks.WhenFirstFrameCallback, "first frame"},
            {&callbacks.WhenDisabledCallback, "disabled"},
            {&callbacks.WhenDestroyedCallback, "destroyed"},
        };
        // The name is copied into each listener, while the list of moments is shared by reference
        // so that they all write to the same one.
        for (const auto& [list, name] : lists)
            list->AddListener([&moments, name = std::string(name)] { moments.push_back(name); });
    }
    world.Step();
    object.SetActive(false);
    object.SetActive(true);
    world.scene().Destroy(object);
    world.Step();
    EXPECT_EQ(moments, (std::vector<std::string>{"created", "enabled", "first frame", "disabled",
                                                 "enabled", "disabled", "destroyed"}));
}

// The delay of 0.5 s is 30 steps of a sixtieth, so the target survives 29 and is gone after the
// next.
TEST(DestroyHelperTest, TargetOrOwnObject) {
    testing_support::TestWorld world;
    SceneObject& own = world.scene().CreateObject("own");
    SceneObject& other = world.scene().CreateObject("other");
    auto& helper = own.AddComponent<DestroyHelper>();
    helper.target = other;
    helper.DestroyDelayed(0.5f);
    world.Step(29);
    EXPECT_TRUE(Ref<SceneObject>(other).IsValid());
    world.Step(1);
    EXPECT_FALSE(helper.target.IsValid());

    // A target that is already gone is not replaced by the own object.
    helper.Destroy();
    world.Step();
    const Ref<SceneObject> ownRef(own);
    EXPECT_TRUE(ownRef.IsValid());

    // A reset target counts as never set, unlike one whose object has been destroyed, and only
    // then does the helper destroy its own object.
    helper.target.Reset();
    helper.Destroy();
    world.Step();
    EXPECT_FALSE(ownRef.IsValid());
}

// The flag belongs to the world's options, so each case needs a world of its own. The child is
// observed to show that the whole hierarchy goes and not just the component.
TEST(DestroyOnReleaseBuildTest, OnlyDevelopmentBuildsKeepTheObject) {
    for (bool development : {false, true}) {
        platform::WorldOptions options;
        options.developmentBuild = development;
        testing_support::TestWorld world(std::move(options));
        SceneObject& object = world.scene().CreateObject("debug");
        const Ref<SceneObject> child(world.scene().CreateObject("child", &object.GetTransform()));
        object.AddComponent<DestroyOnReleaseBuild>();
        world.Step();
        EXPECT_EQ(child.IsValid(), development) << (development ? "development" : "release");
    }
}

// 90 degrees in 0.75 s is a rate of 120 degrees per second. The object is first rolled by 90
// degrees so that its own up axis differs from the world's; multiplying the turn on the right
// applies it about the object's axis.
TEST(DevCameraRotatorTest, TurnsAboutItsOwnUpAxis) {
    testing_support::TestWorld world;
    SceneObject& object = world.scene().CreateObject("rotator");
    object.GetTransform().SetEulerAngles({0, 0, 90});
    object.AddComponent<DevCameraRotator>();
    world.Step(45);  // three quarters of a second: 90 degrees
    const glm::quat expected = platform::QuatFromEuler({0, 0, 90}) *
                               glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(object.GetTransform().Rotation(), expected)), 1.0f, 1e-4f);
}

// Without a list both calls do nothing. With one, duplicates are kept: adding the object twice
// gives 2 entries, and one removal takes away a single entry.
TEST(ObjectListAdapterTest, AddsAndRemovesOnlyWithAList) {
    testing_support::TestWorld world;
    SceneObject& object = world.scene().CreateObject("object");
    auto& adapter = object.AddComponent<ObjectListAdapter>();
    adapter.Add(object);
    adapter.Remove(object);
    ObjectList list;
    adapter.objectList = &list;
    adapter.Add(object);
    adapter.Add(object);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Get(0).Object(), &object);
    adapter.Remove(object);
    EXPECT_EQ(list.Count(), 1);
}

// The three writes are the first enable, the test's own clearing of the value and the second
// enable.
TEST(SharedObjectSetterTest, PublishesOnEveryEnable) {
    testing_support::TestWorld world;
    SharedObject shared;
    int writes = 0;
    shared.AddChangeListener([&](const Ref<SceneObject>&) { ++writes; });
    SceneObject& object = world.scene().CreateObject("object");
    {
        platform::Scene::BuildScope scope(world.scene());
        // The shared object must be set before the scope closes, as the first enable already
        // publishes to it.
        object.AddComponent<SharedObjectSetter>().sharedObject = &shared;
    }
    EXPECT_EQ(shared.Get(), &object);
    shared.SetValue({});
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(shared.Get(), &object);
    EXPECT_EQ(writes, 3);
}

// The box is given in local units and the matrix does the rest: a unit cube at the origin appears
// 2 wide at (1,2,3). The canvas starts with a colour of -1, so reading 0 shows that the gizmo
// really set its default colour.
TEST(SimpleGizmoTest, DrawsABoxInTheObjectsSpace) {
    testing_support::TestWorld world;
    SceneObject& object = world.scene().CreateObject("object");
    object.GetTransform().SetPosition({1, 2, 3});
    object.GetTransform().SetLocalScale({2, 2, 2});
    auto& gizmo = object.AddComponent<SimpleGizmo>();
    EXPECT_EQ(gizmo.color, glm::vec4(0.0f));
    EXPECT_EQ(gizmo.size, glm::vec3(1.0f));
    utility_test::RecordingGizmoCanvas canvas;
    gizmo.DrawGizmos(canvas);
    EXPECT_EQ(canvas.matrix, object.GetTransform().LocalToWorldMatrix());
    EXPECT_EQ(canvas.color, glm::vec4(0.0f));
    ASSERT_EQ(canvas.cubes.size(), 1u);
    EXPECT_EQ(canvas.cubes[0].first, glm::vec3(0.0f));
    EXPECT_EQ(canvas.cubes[0].second, glm::vec3(1.0f));
}

}  // namespace
