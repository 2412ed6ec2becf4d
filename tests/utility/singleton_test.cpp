/*
 * Checks how a singleton component is found, created, kept and shut down, and how a singleton data
 * asset is looked up. Instance is expected to answer with the one already in the scene, or to
 * create an object for it when there is none. Once the type has shut down it warns and answers
 * null instead. The asset lookup differs: it creates nothing and recovers as soon as a registry
 * holds an asset again.
 */
#include "utility/singleton.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "support/test_world.h"
#include "utility/singleton_data_asset.h"

// Each test uses its own singleton type: the shutting-down state lasts for the whole run.
namespace music {
// Counts its OnCreate calls, so a test can tell one creation from two. It sits in a namespace
// because the created object's name is expected to carry the qualified type name.
struct Created : Singleton<Created> {
    int created = 0;
    void OnCreate() override { ++created; }
};
}  // namespace music
struct Placed : Singleton<Placed> {};
struct Quitting : Singleton<Quitting> {};
struct Duplicated : Singleton<Duplicated> {};
// Asks for the instance from inside its own creation, when the first Instance call has not
// returned yet.
struct Reentrant : Singleton<Reentrant> {
    Reentrant* seen = nullptr;
    void OnCreate() override { seen = Instance(GetScene()); }
};

struct Tuning : SingletonDataAsset<Tuning> {
    Tuning() = default;
};

namespace {

constexpr auto kWarning = platform::log::Level::Warning;

TEST(SingletonTest, CreatesOneSurvivingObjectNamedAfterTheType) {
    testing_support::TestWorld world;
    const std::size_t before = world.scene().ObjectCount();
    music::Created* first = music::Created::Instance(world.scene());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->created, 1);
    EXPECT_EQ(first->GetObject().Name(), "music::Created (Singleton)");
    EXPECT_EQ(world.scene().ObjectCount(), before + 1);
    EXPECT_EQ(music::Created::Instance(world.scene()), first);

    // Loading an empty scene would drop an ordinary object; the same pointer and the same count
    // show that this one is carried over.
    world.scene().LoadScene([](platform::Scene&) {});
    world.Step();
    EXPECT_EQ(music::Created::Instance(world.scene()), first);
    EXPECT_EQ(world.scene().ObjectCount(), before + 1);
}

TEST(SingletonTest, FindsTheOnePlacedInTheScene) {
    testing_support::TestWorld world;
    Placed& placed = world.scene().CreateObject("placed").AddComponent<Placed>();
    const std::size_t before = world.scene().ObjectCount();
    EXPECT_EQ(Placed::Instance(world.scene()), &placed);
    EXPECT_EQ(world.scene().ObjectCount(), before);
}

TEST(SingletonTest, AfterQuitEveryReadWarnsAndAnswersNull) {
    testing_support::TestWorld world;
    ASSERT_NE(Quitting::Instance(world.scene()), nullptr);
    world.world.Quit();
    // Capturing starts after the quit, so the count of 2 is one warning for each read below.
    platform::log::Capture log;
    EXPECT_EQ(Quitting::Instance(world.scene()), nullptr);
    EXPECT_EQ(Quitting::Instance(world.scene()), nullptr);
    EXPECT_EQ(
        log.Count(kWarning, "[Singleton] Instance 'Quitting' already destroyed. Returning null."),
        2);
}

TEST(SingletonTest, DestroyingADuplicateShutsTheTypeDown) {
    testing_support::TestWorld world;
    Duplicated* cached = Duplicated::Instance(world.scene());
    ASSERT_NE(cached, nullptr);
    platform::SceneObject& duplicate = world.scene().CreateObject("duplicate");
    duplicate.AddComponent<Duplicated>();
    EXPECT_EQ(Duplicated::Instance(world.scene()), cached);
    // The duplicate goes, not the cached instance, and still the next read is expected to answer
    // null. The step lets the destruction take place before capturing starts.
    world.scene().Destroy(duplicate);
    world.Step();
    platform::log::Capture log;
    EXPECT_EQ(Duplicated::Instance(world.scene()), nullptr);
    EXPECT_EQ(log.Count(kWarning, "already destroyed"), 1);
}

TEST(SingletonTest, CreationThatAsksForTheInstanceFindsItself) {
    testing_support::TestWorld world;
    Reentrant* instance = Reentrant::Instance(world.scene());
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->seen, instance);
    EXPECT_EQ(world.scene().FindAll<Reentrant>().size(), 1u);
}

TEST(SingletonDataAssetTest, FindsTheLoadedAssetAndTriesAgainWhenNone) {
    // A null answer must not be remembered, or the reads after the registry is filled would fail
    // too.
    EXPECT_EQ(Tuning::Instance(), nullptr);
    {
        // The inner block ends this registry's life along with its assets, so the read after it
        // must not return the old pointer.
        AssetRegistry registry;
        Tuning& first = registry.Create<Tuning>("first");
        registry.Create<Tuning>("second");
        EXPECT_EQ(Tuning::Instance(), &first);
        EXPECT_EQ(Tuning::Instance(), &first);
    }
    EXPECT_EQ(Tuning::Instance(), nullptr);
    AssetRegistry later;
    Tuning& again = later.Create<Tuning>("again");
    EXPECT_EQ(Tuning::Instance(), &again);
}

}  // namespace
