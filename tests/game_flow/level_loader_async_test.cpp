/*
 * Tests the level loader frame by frame: when the old level goes, when the new one appears and
 * when it is announced. With nothing to remove, a request instantiates at once and announces one
 * frame later. With a level in place, that level is destroyed at the end of the frame and the new
 * one follows in the next, so the two are never in the scene together. Requests are queued through
 * a helper component, so that they run in the update phase as the game's own handlers do.
 */
#include "game_flow/level_loader_async.h"

#include <gtest/gtest.h>

#include <string>

#include "flow_test_support.h"
#include "platform/core/log.h"
#include "shared/asset.h"
#include "support/test_world.h"

namespace {

using Varnock::LevelManager::LevelLoaderAsync;

// The loader and the action queue sit on the same object. `assets` and `root` must stay above the
// members that are created from them.
class LevelLoaderTest : public ::testing::Test {
protected:
    LevelLoaderTest() {
        // Makes level_0 to level_4, so the valid indexes are 0 to 4.
        flow_test::FillLevelSet(levelSet, 5);
        loader.levelSet = &levelSet;
        loader.onLevelLoaded = &loaded;
        loader.currentLevelObject = &current;
        announced.Listen(loaded);
        // Notes the current level at the moment of the signal, which shows that the shared
        // variable is already set when listeners hear of it.
        loaded.AddListener([this] { announcedWith.push_back(CurrentName()); });
    }

    /// Runs `action` inside the update phase of the next frame, then finishes that frame.
    void InFrame(std::function<void()> action) {
        // The action runs within this Step, before InFrame returns, so lambdas may capture a
        // test's local variables by reference.
        actions.Queue(std::move(action));
        test.Step();
    }
    std::string CurrentName() const {
        return current.Get() ? current.Get()->Name() : std::string("(none)");
    }
    int LevelsInScene() {
        int count = 0;
        // Looking for the prefix at position 0 counts level instances only; the loader's own
        // "LevelManager" object does not match.
        for (const platform::SceneObject* level : test.world.GetScene().RootObjects())
            count += level->Name().rfind("level_", 0) == 0 ? 1 : 0;
        return count;
    }

    testing_support::TestWorld test;
    AssetRegistry assets;
    ObjectList& levelSet = assets.Create<ObjectList>("levelSet");
    Signal& loaded = assets.Create<Signal>("onLevelLoaded");
    SharedObject& current = assets.Create<SharedObject>("currentLevelObject");
    platform::SceneObject& root = test.scene().CreateObject("LevelManager");
    LevelLoaderAsync& loader = root.AddComponent<LevelLoaderAsync>();
    flow_test::FrameActions& actions = root.AddComponent<flow_test::FrameActions>();
    flow_test::SignalLog announced;
    std::vector<std::string> announcedWith;
};

TEST_F(LevelLoaderTest, FirstLoadInstantiatesAtOnceAndAnnouncesNextFrame) {
    std::string inRequestFrame;
    InFrame([&] {
        loader.StartLoadingLevel(2);
        // Read inside the request frame, so it proves that the level exists as soon as the call
        // returns.
        inRequestFrame = CurrentName();
    });
    EXPECT_EQ(inRequestFrame, "level_2");
    EXPECT_EQ(announced.count, 0);

    test.Step();
    EXPECT_EQ(announced.count, 1);
    EXPECT_EQ(announcedWith.back(), "level_2");

    test.Step(5);
    EXPECT_EQ(announced.count, 1);
    EXPECT_EQ(LevelsInScene(), 1);
}

TEST_F(LevelLoaderTest, ReloadRemovesTheOldInstanceBeforeMakingTheNew) {
    InFrame([&] { loader.StartLoadingLevel(1); });
    test.Step();
    // The reference turns invalid when its object is destroyed. This tells the old instance from
    // the new one, as both are named level_1.
    const platform::Ref<platform::SceneObject> first = current.Value();
    ASSERT_TRUE(first.IsValid());

    InFrame([&] { loader.StartLoadingLevel(1); });
    // End of the request frame: the old level is gone and nothing new is there yet.
    EXPECT_FALSE(first.IsValid());
    EXPECT_EQ(LevelsInScene(), 0);

    test.Step();  // instantiated in this frame's routine phase
    EXPECT_EQ(LevelsInScene(), 1);
    // Still the first announcement: the second comes one frame after the new instance.
    EXPECT_EQ(announced.count, 1);
    EXPECT_TRUE(current.Value().IsValid());
    EXPECT_NE(current.Value(), first);

    test.Step();
    EXPECT_EQ(announced.count, 2);
    EXPECT_EQ(announcedWith.back(), "level_1");
    EXPECT_TRUE(current.Value().IsValid());
}

TEST_F(LevelLoaderTest, ARequestBetweenFramesStillWaitsForTheOldLevelToGo) {
    loader.StartLoadingLevel(0);
    test.Step(2);
    const platform::Ref<platform::SceneObject> first = current.Value();

    loader.StartLoadingLevel(3);  // not inside a frame: the old level goes at the next frame's end
    test.Step();
    EXPECT_FALSE(first.IsValid());
    EXPECT_EQ(LevelsInScene(), 0);
    // The first of these frames instantiates level_3 and the second announces it.
    test.Step(2);
    EXPECT_EQ(CurrentName(), "level_3");
    EXPECT_EQ(announced.count, 2);
}

TEST_F(LevelLoaderTest, WaitFlagDefersToLoadAfterSignalWithTheLastIndex) {
    loader.waitSignalBeforeLoad = true;
    InFrame([&] { loader.StartLoadingLevel(3); });
    test.Step(3);
    EXPECT_EQ(CurrentName(), "(none)");
    EXPECT_EQ(announced.count, 0);
    // The index is stored although nothing is loaded yet.
    EXPECT_EQ(loader.levelToLoad, 3);

    // These requests replace the stored 3 first with 1 and then with 4, so only level_4 is loaded
    // on the signal.
    InFrame([&] {
        loader.StartLoadingLevel(1);
        loader.StartLoadingLevel(4);
    });
    InFrame([&] { loader.LoadAfterSignal(); });
    test.Step();
    EXPECT_EQ(announcedWith, std::vector<std::string>{"level_4"});
}

TEST_F(LevelLoaderTest, LoadAfterSignalWithoutARequestLoadsTheFirstLevel) {
    loader.waitSignalBeforeLoad = true;
    // No index was stored before, so the loader falls back on 0.
    InFrame([&] { loader.LoadAfterSignal(); });
    test.Step();
    EXPECT_EQ(announcedWith, std::vector<std::string>{"level_0"});
}

TEST_F(LevelLoaderTest, OverlappingRequestsEndWithTheLatestLevelAnnouncedOnce) {
    struct Case {
        const char* name;
        int framesBetween;  // frames between the two requests
    };
    for (const Case c : {Case{"same frame", 0}, Case{"one frame later", 1}}) {
        SCOPED_TRACE(c.name);
        InFrame([&] { loader.StartLoadingLevel(0); });
        // Two frames, because in the second round the level left by the first round must be
        // removed before level_0 can appear.
        test.Step(2);
        // Forgets the announcements of the preparing load, so the list below holds only what the
        // overlapping requests caused.
        announced = {};
        announcedWith.clear();

        InFrame([&] {
            loader.StartLoadingLevel(1);
            if (c.framesBetween == 0) loader.StartLoadingLevel(2);
        });
        // This lands in the very frame in which level_1 was due to be instantiated.
        if (c.framesBetween > 0) InFrame([&] { loader.StartLoadingLevel(2); });
        test.Step(4);

        EXPECT_EQ(announcedWith, std::vector<std::string>{"level_2"});
        EXPECT_EQ(LevelsInScene(), 1);
        EXPECT_FALSE(loader.IsLoading());
    }
}

TEST_F(LevelLoaderTest, AnIndexOutsideTheSetIsRefusedAndChangesNothing) {
    InFrame([&] { loader.StartLoadingLevel(0); });
    test.Step();
    const platform::Ref<platform::SceneObject> first = current.Value();

    // 5 is one past the last index, -1 lies below the range and 17 lies far outside it.
    for (int index : {5, -1, 17}) {
        SCOPED_TRACE(index);
        platform::log::Capture log;
        InFrame([&] { loader.StartLoadingLevel(index); });
        test.Step(2);
        EXPECT_EQ(log.Count(platform::log::Level::Error, "outside the level set"), 1);
        // The same instance is still current, so the index is checked before the old level is
        // touched.
        EXPECT_EQ(current.Value(), first);
        EXPECT_TRUE(first.IsValid());
        EXPECT_EQ(announced.count, 1);
    }
}

TEST_F(LevelLoaderTest, ASceneObjectInTheSetIsNotALevelTemplate) {
    ObjectList& objects = assets.Create<ObjectList>("objects");
    // Adds a live object from the scene, where the loader expects a template.
    objects.Add(test.scene().CreateObject("not a template"));
    loader.levelSet = &objects;
    platform::log::Capture log;

    InFrame([&] { loader.StartLoadingLevel(0); });
    test.Step();

    EXPECT_EQ(log.Count(platform::log::Level::Error, "not a level template"), 1);
    EXPECT_EQ(announced.count, 0);
}

}  // namespace
