/*
 * Checks that a prop's bones are hung on a skeleton by matching names when the world steps. A bone
 * whose name is found becomes a child of that joint, moves to its origin and is renamed with the
 * prop's name in front; an object with a mesh keeps its parent, and an unmatched one stays put and
 * is reported.
 */
#include "utility/attach_rig.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/render/mesh_renderer.h"
#include "support/test_world.h"

namespace {

using platform::SceneObject;

TEST(AttachRigTest, BonesMoveOntoJointsAndMeshesStay) {
    testing_support::TestWorld world;
    platform::Scene& scene = world.scene();
    auto make = [&](const char* name, SceneObject* parent) -> SceneObject& {
        return scene.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
    };
    SceneObject& skeleton = make("Root", nullptr);
    SceneObject& hips = make("Hips", &skeleton);
    SceneObject& hand = make("Hand", &hips);
    hand.GetTransform().SetPosition({3, 4, 5});

    SceneObject& prop = make("Sword", nullptr);
    SceneObject& grip = make("Hand", &prop);
    grip.GetTransform().SetLocalPosition({1, 1, 1});
    SceneObject& blade = make("Blade", &grip);
    // Having a renderer marks Blade as a mesh, so it travels with the grip and its unmatched name
    // draws no warning.
    blade.AddComponent<platform::MeshRenderer>();
    SceneObject& tip = make("Tip", &prop);
    tip.SetActive(false);

    SceneObject& rigger = make("rigger", nullptr);
    auto& rig = rigger.AddComponent<Varnock::AttachRig>();
    rig._parentJoint = skeleton.GetTransform();
    rig._prop = prop.GetTransform();
    platform::log::Capture log;
    world.Step();

    EXPECT_EQ(grip.Name(), "Sword_Hand");
    EXPECT_EQ(grip.GetTransform().Parent(), &hand.GetTransform());
    EXPECT_EQ(grip.GetTransform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(blade.Name(), "Blade");
    EXPECT_EQ(blade.GetTransform().Parent(), &grip.GetTransform());
    EXPECT_EQ(tip.GetTransform().Parent(), &prop.GetTransform());
    EXPECT_EQ(prop.Name(), "Sword");
    EXPECT_EQ(
        log.Count(platform::log::Level::Warning, "[rigger] Missing prop joint (Sword) in main"), 1);
    // Tip is inactive but still looked up, hence its warning.
    EXPECT_EQ(log.Count(platform::log::Level::Warning, "[rigger] Missing prop joint (Tip) in main"),
              1);
    EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
