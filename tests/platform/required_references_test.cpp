/*
 * Checks that a component's declared required references are enforced: a missing one is reported
 * by object path, class and field, and ends the process when the build that should have set it
 * finishes. Needy declares two requirements, and the tests leave both, one or neither of them
 * unset. The message text is read directly through MissingReferences, while the two fatal routes,
 * closing a BuildScope and instantiating a template, run under EXPECT_DEATH.
 */
#include <gtest/gtest.h>

#include "platform/core/component.h"
#include "platform/core/object_template.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "support/test_world.h"

namespace {

using platform::Ref;
using platform::SceneObject;

// A component that cannot work without a target object and a value to read.
struct Needy : platform::Component {
    Ref<SceneObject> target;
    const int* value = nullptr;
    bool created = false;

    // The order of this list is the order of the lines in the message: target first, then value.
    platform::RequiredReferences Required() const override {
        return {platform::Require("target", target), platform::Require("value", value)};
    }
    void OnCreate() override { created = true; }
};

class RequiredReferencesTest : public ::testing::Test {
protected:
    testing_support::TestWorld test;
    int value = 3;
};

TEST_F(RequiredReferencesTest, TheMessageNamesTheObjectPathTheClassAndEveryMissingField) {
    platform::Scene& scene = test.scene();
    SceneObject& root = scene.CreateObject("Door");
    SceneObject& child = scene.CreateObject("Opening", &root.GetTransform());
    // While this scope is open, the half-wired component can be inspected. Both fields must be set
    // before it closes at the end of the test, or the test itself would abort.
    platform::Scene::BuildScope build(scene);
    auto& needy = child.AddComponent<Needy>();
    EXPECT_EQ(platform::MissingReferences(needy),
              "Door/Opening: (anonymous namespace)::Needy.target is required but not set\n"
              "Door/Opening: (anonymous namespace)::Needy.value is required but not set");
    needy.target = root;
    EXPECT_EQ(platform::MissingReferences(needy),
              "Door/Opening: (anonymous namespace)::Needy.value is required but not set");
    needy.value = &value;
    EXPECT_EQ(platform::MissingReferences(needy), "");
}

TEST_F(RequiredReferencesTest, AFullyWiredBuildCreatesItsComponents) {
    platform::Scene& scene = test.scene();
    Needy* needy = nullptr;
    {
        platform::Scene::BuildScope build(scene);
        SceneObject& object = scene.CreateObject("Wired");
        needy = &object.AddComponent<Needy>();
        needy->target = object;
        needy->value = &value;
    }
    EXPECT_TRUE(needy->created);
}

using RequiredReferencesDeathTest = RequiredReferencesTest;

TEST_F(RequiredReferencesDeathTest, ClosingASceneBuildWithAMissingReferenceAborts) {
    // The pattern uses .* to pass over the "(anonymous namespace)::" prefix, because parentheses
    // are special characters in a regular expression.
    EXPECT_DEATH(
        {
            platform::Scene& scene = test.scene();
            platform::Scene::BuildScope build(scene);
            SceneObject& root = scene.CreateObject("HUD");
            auto& needy = scene.CreateObject("Bar", &root.GetTransform()).AddComponent<Needy>();
            needy.value = &value;
        },
        "composition fault: HUD/Bar: .*Needy.target is required but not set");
}

TEST_F(RequiredReferencesDeathTest, InstantiatingATemplateWithAMissingReferenceAborts) {
    // Making the template stays outside EXPECT_DEATH, so the abort has to come from Instantiate.
    const auto recipe = platform::MakeTemplate("Stop", [](SceneObject& root) {
        auto& needy =
            root.GetScene().CreateObject("Trigger", &root.GetTransform()).AddComponent<Needy>();
        needy.target = root;
    });
    EXPECT_DEATH(test.scene().Instantiate(*recipe),
                 "composition fault: Stop/Trigger: .*Needy.value is required but not set");
}

}  // namespace
