/*
 * Drives the component that starts the social SDK and reads the outcome from the service's call
 * log and counters. Each test builds its own world, but SocialSdkInit::instance is static and
 * outlasts them, so the tests ask who holds it after a scene load, a second copy and an ended
 * world. Adding the component is enough to start the SDK, and the activation report waits for
 * completion.
 */
#include "game_flow/social_sdk_init.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/services/social_sdk.h"
#include "platform/world.h"
#include "support/test_world.h"

namespace {

using Calls = std::vector<std::string>;

struct Bystander : platform::Component {};

TEST(SocialSdkInitTest, FirstInstanceInitialisesOnceReportsActivationAndSurvivesLoads) {
    testing_support::TestWorld test;
    platform::SocialSdk& sdk = test.world.Social();
    auto& hook = test.scene().CreateObject("Social").AddComponent<SocialSdkInit>();
    EXPECT_EQ(SocialSdkInit::instance.Get(), &hook);
    EXPECT_EQ(sdk.Calls(), (Calls{"Initialize", "InitializeComplete", "ReportAppActivation"}));

    // The new scene is empty, so the hook stays the instance only if its object outlives the scene
    // load.
    test.scene().LoadScene([](platform::Scene&) {});
    test.Step();
    EXPECT_EQ(SocialSdkInit::instance.Get(), &hook);

    // Pausing leaves the count at 1; resuming makes it 2 without a second initialisation.
    test.world.SetApplicationPaused(true);
    EXPECT_EQ(sdk.ActivationReports(), 1);
    test.world.SetApplicationPaused(false);
    EXPECT_EQ(sdk.InitializeCalls(), 1);
    EXPECT_EQ(sdk.ActivationReports(), 2);
}

TEST(SocialSdkInitTest, ASecondInstanceDestroysItsWholeObjectAtOnce) {
    testing_support::TestWorld test;
    auto& first = test.scene().CreateObject("Social").AddComponent<SocialSdkInit>();

    // Checked references can still be asked about objects that are gone; plain C++ references
    // could not.
    platform::Ref<platform::SceneObject> copy;
    platform::Ref<Bystander> bystander;
    test.scene().LoadScene([&](platform::Scene& scene) {
        platform::Scene::BuildScope build(scene);
        auto& object = scene.CreateObject("Social (copy)");
        bystander = object.AddComponent<Bystander>();
        object.AddComponent<SocialSdkInit>();
        copy = object;
    });
    test.Step();
    EXPECT_FALSE(copy.IsValid());
    EXPECT_FALSE(bystander.IsValid());
    EXPECT_EQ(SocialSdkInit::instance.Get(), &first);
    EXPECT_EQ(test.world.Social().InitializeCalls(), 1);
    EXPECT_EQ(test.world.Social().ActivationReports(), 1);
}

TEST(SocialSdkInitTest, AnSdkThatAnswersLaterReportsActivationFromItsCallback) {
    testing_support::TestWorld test;
    platform::SocialSdk& sdk = test.world.Social();
    // Must be set before the component is added, because adding it initialises at once.
    sdk.completeAtOnce = false;
    test.scene().CreateObject("Social").AddComponent<SocialSdkInit>();
    EXPECT_EQ(sdk.ActivationReports(), 0);
    sdk.CompleteInitialization();
    EXPECT_EQ(sdk.ActivationReports(), 1);
}

TEST(SocialSdkInitTest, AnInstanceFromAnEndedRunDoesNotBlockTheNextOne) {
    {
        // The static instance outlasts this world, and the next component must still be able to
        // claim it.
        testing_support::TestWorld earlier;
        earlier.scene().CreateObject("Social").AddComponent<SocialSdkInit>();
    }
    testing_support::TestWorld test;
    auto& hook = test.scene().CreateObject("Social").AddComponent<SocialSdkInit>();
    EXPECT_EQ(SocialSdkInit::instance.Get(), &hook);
    EXPECT_EQ(test.world.Social().ActivationReports(), 1);
}

}  // namespace
