/*
 * Tests the store that keeps level progress in preferences and decides which level to raise. A
 * request wraps the current index into the set, skips tutorial levels once the first pass is over,
 * writes the result back to the shared variable and the preferences, and raises it. The played
 * count is a separate number that only an advance increases. Shared assets stand apart from the
 * worlds, so a test can destroy a world, build another on the same file and see what was really
 * saved.
 */
#include "game_flow/level_save_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "flow_test_support.h"
#include "platform/core/log.h"
#include "platform/storage/preferences.h"
#include "shared/asset.h"
#include "support/test_world.h"

namespace {

using Varnock::LevelManager::LevelSaveManager;

/// The store's assets, which outlive every world they are used in, as data assets do.
struct StoreAssets {
    AssetRegistry assets;
    ObjectList& levelSet = assets.Create<ObjectList>("levelSet");
    IntList& tutorialLevels = assets.Create<IntList>("tutorialLevels");
    IntSignal& dataLoaded = assets.Create<IntSignal>("dataLoaded");
    SharedInt& currentLevel = assets.Create<SharedInt>("currentLevel");
    SharedInt& levelsPlayed = assets.Create<SharedInt>("levelsPlayed");
    flow_test::SignalLog raised;

    StoreAssets(int levels, std::vector<int> tutorials) {
        flow_test::FillLevelSet(levelSet, levels);
        for (int index : tutorials) tutorialLevels.Add(index);
        // Listening starts before a store exists, so a signal raised while one loads would be
        // counted too.
        raised.Listen(dataLoaded);
    }

    /// A store with its references set before it is created, as the scene builds it.
    LevelSaveManager& Build(platform::Scene& scene) {
        // The scope closes on return, and with it the store loads. The caller therefore gets a
        // store that has already read the preferences into the shared variables, and anything to
        // be loaded must be written before this call.
        platform::Scene::BuildScope scope(scene);
        auto& store = scene.CreateObject("LevelSaveManager").AddComponent<LevelSaveManager>();
        store.levelSet = &levelSet;
        store.tutorialLevels = &tutorialLevels;
        store.dataLoaded = &dataLoaded;
        store.currentLevel = &currentLevel;
        store.levelsPlayed = &levelsPlayed;
        return store;
    }
};

// Puts a world's preferences in the given file, so that a second world on the same path starts
// from what the first one saved.
std::unique_ptr<testing_support::TestWorld> WorldOn(const std::filesystem::path& file) {
    platform::WorldOptions options;
    options.preferences = std::make_unique<platform::FilePreferences>(file);
    return std::make_unique<testing_support::TestWorld>(std::move(options));
}

// Five levels with level 0 as the tutorial, played from a first launch through two passes of
// the set, a reload and a relaunch on the same preferences file.
TEST(LevelSaveManager, ProgressThroughWrapsReloadsAndARelaunch) {
    enum Action { FirstRequest, Advance, Reload, Relaunch };
    // Each row holds the state expected after its action and the request that follows it. The
    // stored index and the raised index are the same in these rows but are checked separately, one
    // in the file and one in the signal.
    struct Row {
        const char* moment;
        Action action;
        int levelIndex;
        std::optional<int> playedEntry;        // nullopt: not stored
        std::optional<int> tutorialAvailable;  // nullopt: not stored
        int levelsPlayed;
        int raised;
    };
    // The sixth row is the turning point: the index goes from 4 to 5, wraps to 0, ends the first
    // pass and so skips tutorial level 0 to reach 1. The played count ignores the wrap and goes on
    // to 6, reaching 10 after nine advances.
    const std::vector<Row> rows = {
        {"first launch, first request", FirstRequest, 0, std::nullopt, std::nullopt, 1, 0},
        {"advance after level 0", Advance, 1, 2, std::nullopt, 2, 1},
        {"advance after level 1", Advance, 2, 3, std::nullopt, 3, 2},
        {"advance after level 2", Advance, 3, 4, std::nullopt, 4, 3},
        {"advance after level 3", Advance, 4, 5, std::nullopt, 5, 4},
        {"advance after the last level wraps past the tutorial", Advance, 1, 6, 0, 6, 1},
        {"second pass, level 2", Advance, 2, 7, 0, 7, 2},
        {"second pass, level 3", Advance, 3, 8, 0, 8, 3},
        {"second pass, level 4", Advance, 4, 9, 0, 9, 4},
        {"advance after the last level again", Advance, 1, 10, 0, 10, 1},
        {"reload", Reload, 1, 10, 0, 10, 1},
        {"relaunch", Relaunch, 1, 10, 0, 10, 1},
    };

    flow_test::TempFile file("progress");
    StoreAssets shared(5, {0});
    auto test = WorldOn(file.Path());
    LevelSaveManager* store = &shared.Build(test->scene());

    for (const Row& row : rows) {
        SCOPED_TRACE(row.moment);
        switch (row.action) {
            // A first request and a reload change nothing beforehand; the request after the switch
            // is the whole action.
            case FirstRequest:
            case Reload:
                break;
            case Advance:
                // An advance only adds one, even past the end of the set. The request below does
                // the wrapping, so it has to come after this.
                shared.currentLevel.SetValue(shared.currentLevel.Value() + 1);
                store->UpdatePlayerTotalLevel();
                break;
            case Relaunch:
                test->world.Quit();
                // The old world is destroyed before the new one is made. Assigning straight away
                // would construct the new world first, with both on the same file for a moment.
                test.reset();
                // The assets survive the relaunch with their values, so they are overwritten with
                // numbers no row expects. Only a real load from the file can then satisfy the two
                // checks below.
                shared.currentLevel.SetValue(-99);
                shared.levelsPlayed.SetValue(-99);
                test = WorldOn(file.Path());
                store = &shared.Build(test->scene());
                EXPECT_EQ(shared.currentLevel.Value(), row.levelIndex) << "read back at start";
                EXPECT_EQ(shared.levelsPlayed.Value(), row.levelsPlayed) << "read back at start";
                break;
        }
        store->UpdatePlayerPref();
        test->Step();  // preferences reach the file at the end of the frame

        // A fresh reader on the same file sees what was written to disk, not what the running
        // world holds in memory.
        platform::FilePreferences onDisk(file.Path());
        EXPECT_EQ(onDisk.GetInt("LevelIndex", -1), row.levelIndex);
        EXPECT_EQ(onDisk.HasKey("LevelIndexPlayed"), row.playedEntry.has_value());
        if (row.playedEntry) {
            EXPECT_EQ(onDisk.GetInt("LevelIndexPlayed"), *row.playedEntry);
        }
        EXPECT_EQ(onDisk.HasKey("TutorialAvailable"), row.tutorialAvailable.has_value());
        if (row.tutorialAvailable) {
            EXPECT_EQ(onDisk.GetInt("TutorialAvailable"), *row.tutorialAvailable);
        }
        EXPECT_EQ(shared.levelsPlayed.Value(), row.levelsPlayed);
        EXPECT_EQ(shared.currentLevel.Value(), row.raised);
        // Calling back() on an empty vector is undefined, so an empty log has to end the test
        // here.
        ASSERT_FALSE(shared.raised.values.empty());
        EXPECT_EQ(shared.raised.values.back(), row.raised);
    }
    // One signal per row also means that building the store, at the start and again on the
    // relaunch, raises none of its own.
    EXPECT_EQ(shared.raised.count, static_cast<int>(rows.size()));
}

TEST(LevelSaveManager, PlayedCountFallsBackOnTheStoredIndex) {
    struct Case {
        std::optional<int> storedIndex;
        std::optional<int> storedPlayed;
        int levelsPlayed;
    };
    // A stored count above zero wins, as 7 does over index 3. Otherwise the index stands in, but
    // never below 1: index 3 gives 3, index 0 gives 1, and a count of -4 beside index 2 gives 2.
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, 1},
        {3, std::nullopt, 3},
        {0, std::nullopt, 1},
        {3, 7, 7},
        {2, -4, 2},  // a damaged count reads as not counted
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.storedIndex.value_or(-1) << " played "
                                        << c.storedPlayed.value_or(-1));
        testing_support::TestWorld test;
        // The entries are written before the store is built, because building it is what loads
        // them.
        if (c.storedIndex) test.world.Prefs().SetInt("LevelIndex", *c.storedIndex);
        if (c.storedPlayed) test.world.Prefs().SetInt("LevelIndexPlayed", *c.storedPlayed);
        StoreAssets shared(5, {0});
        shared.Build(test.scene());
        EXPECT_EQ(shared.levelsPlayed.Value(), c.levelsPlayed);
        EXPECT_EQ(shared.currentLevel.Value(), c.storedIndex.value_or(0));
    }
}

TEST(LevelSaveManager, WhichLevelIsRaised) {
    // An empty tutorialAvailable leaves the entry unwritten, which counts as still on the first
    // pass. The expected value afterwards is 1 while tutorials still play and 0 once the first
    // pass has ended.
    struct Case {
        const char* name;
        int levels;
        std::vector<int> tutorials;
        bool tutorialListAssigned;
        std::optional<int> tutorialAvailable;
        int currentLevel;
        int raised;
        int tutorialAvailableAfter;
    };
    // Wrapping comes first, then skipping: 13 in a set of 5 leaves 3. With 0, 3 and 4 listed, a
    // request for 3 moves to 4, wraps to 0 and settles on 1. When every level of 3 is listed, 4
    // wraps to 1 and stays there, since the search has nowhere to end.
    const std::vector<Case> cases = {
        {"first pass plays a tutorial level", 5, {0}, true, std::nullopt, 0, 0, 1},
        {"the wrap both ends the first pass and skips", 5, {0}, true, std::nullopt, 5, 1, 0},
        {"consecutive tutorial levels are all skipped", 5, {0, 1}, true, 0, 5, 2, 0},
        {"after the first pass tutorials are skipped inside the set", 5, {2}, true, 0, 2, 3, 0},
        {"entries beyond the set never match", 5, {0, 7, 9}, true, 0, 6, 1, 0},
        {"no tutorial list, no skipping", 5, {}, false, 0, 5, 0, 0},
        {"far past the end wraps by remainder", 5, {0}, true, 0, 13, 3, 0},
        // The skip running past the last level wraps to the start of the set.
        {"skipping the last level wraps to the first", 5, {4}, true, 0, 4, 0, 0},
        {"skipping wraps and goes on skipping", 5, {0, 3, 4}, true, 0, 3, 1, 0},
        {"every level listed: nothing to skip to", 3, {0, 1, 2}, true, 0, 4, 1, 0},
        {"a negative index starts the cycle again", 5, {}, true, std::nullopt, -3, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld test;
        if (c.tutorialAvailable)
            test.world.Prefs().SetInt("TutorialAvailable", *c.tutorialAvailable);
        StoreAssets shared(c.levels, c.tutorials);
        LevelSaveManager& store = shared.Build(test.scene());
        // The list is taken away after loading, so this case covers a store with no list at all,
        // unlike the last case, whose list is present but empty.
        if (!c.tutorialListAssigned) store.tutorialLevels = nullptr;
        platform::log::Capture log;

        // The index is set after the build, since loading would replace it with the stored one.
        shared.currentLevel.SetValue(c.currentLevel);
        store.UpdatePlayerPref();

        EXPECT_EQ(shared.raised.values, std::vector<int>{c.raised});
        EXPECT_EQ(test.world.Prefs().GetInt("LevelIndex", -1), c.raised);
        // Reading with a default of 1 treats a missing entry like a stored 1, so this check does
        // not tell the two apart.
        EXPECT_EQ(test.world.Prefs().GetInt("TutorialAvailable", 1), c.tutorialAvailableAfter);
        // Only the negative index may log this warning, and just once; wrapping past the end is
        // ordinary and stays silent.
        EXPECT_EQ(log.Count(platform::log::Level::Warning, "negative"), c.currentLevel < 0 ? 1 : 0);
    }
}

TEST(LevelSaveManager, UpdatingTwiceWithoutAdvanceRaisesTheSameIndex) {
    testing_support::TestWorld test;
    test.world.Prefs().SetInt("LevelIndex", 3);
    StoreAssets shared(5, {0});
    LevelSaveManager& store = shared.Build(test.scene());

    // A request does not advance, so repeating it is harmless: index 3 is inside the set and not a
    // tutorial, and it comes back as 3 both times.
    store.UpdatePlayerPref();
    store.UpdatePlayerPref();

    EXPECT_EQ(shared.raised.values, (std::vector<int>{3, 3}));
    EXPECT_EQ(test.world.Prefs().GetInt("LevelIndex"), 3);
}

TEST(LevelSaveManager, AValueWrittenBeforeTheFirstLoadDependsOnWhenTheStoreLoads) {
    // Built with its references: the store has loaded, so a forced index survives.
    {
        testing_support::TestWorld test;
        test.world.Prefs().SetInt("LevelIndex", 1);
        StoreAssets shared(5, {0});
        LevelSaveManager& store = shared.Build(test.scene());
        EXPECT_TRUE(store.Initialized());
        shared.currentLevel.SetValue(3);
        store.UpdatePlayerPref();
        EXPECT_EQ(shared.raised.values, std::vector<int>{3});
        EXPECT_EQ(test.world.Prefs().GetInt("LevelIndex"), 3);
    }
    // References assigned after creation: the store loads on first use, over the forced value.
    {
        testing_support::TestWorld test;
        test.world.Prefs().SetInt("LevelIndex", 1);
        StoreAssets shared(5, {0});
        auto& store = test.scene().CreateObject("late").AddComponent<LevelSaveManager>();
        // Created outside a build scope and without references, the store has had nothing to load
        // into yet.
        EXPECT_FALSE(store.Initialized());
        store.levelSet = &shared.levelSet;
        store.tutorialLevels = &shared.tutorialLevels;
        store.dataLoaded = &shared.dataLoaded;
        store.currentLevel = &shared.currentLevel;
        store.levelsPlayed = &shared.levelsPlayed;
        shared.currentLevel.SetValue(3);
        // This first use loads before it decides, so the stored 1 replaces the 3 set just above
        // and is what gets raised.
        store.UpdatePlayerPref();
        EXPECT_EQ(shared.raised.values, std::vector<int>{1});
        EXPECT_TRUE(store.Initialized());
    }
}

TEST(LevelSaveManager, ACustomSaveKeyNamesBothEntries) {
    testing_support::TestWorld test;
    StoreAssets shared(5, {});
    LevelSaveManager& store = shared.Build(test.scene());
    // The key is changed after the store has loaded under the default one, so it affects only the
    // writes that follow.
    store.saveKey = "Slot2";

    shared.currentLevel.SetValue(2);
    store.UpdatePlayerTotalLevel();
    store.UpdatePlayerPref();

    EXPECT_EQ(test.world.Prefs().GetInt("Slot2", -1), 2);
    // The count started at 1, as nothing was stored, and the single advance made it 2. It equals
    // the index only by coincidence.
    EXPECT_EQ(test.world.Prefs().GetInt("Slot2Played", -1), 2);
    // Loading under the default key must not have left an entry behind.
    EXPECT_FALSE(test.world.Prefs().HasKey("LevelIndex"));
}

}  // namespace
