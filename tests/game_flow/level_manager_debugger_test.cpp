/*
 * Checks that the debugger passes its level set and tutorial list to a store and a loader on a
 * child object, and that it raises the level requests itself. The tests either step frames on a
 * test world or call the raise methods directly, then read the signal logs and the store's fields.
 * The first stepped frame does the hand-over and the first request, so a choice meant to shape
 * that request has to be made before it. The raise methods act at once and need no frame.
 */
#include "game_flow/level_manager_debugger.h"

#include <gtest/gtest.h>

#include <functional>

#include "flow_test_support.h"
#include "game_flow/level_loader_async.h"
#include "game_flow/level_save_manager.h"
#include "shared/asset.h"
#include "support/test_world.h"

namespace {

using Varnock::LevelManager::LevelLoaderAsync;
using Varnock::LevelManager::LevelManagerDebugger;
using Varnock::LevelManager::LevelSaveManager;

/// The debugger on a root with the store and the loader on a child, neither wired to anything
/// but what the debugger hands them, so that its own requests can be watched.
struct DebuggerRig {
    DebuggerRig() {
        // Four levels give the indices 0 to 3. The current level starts at 2, so one advance stays
        // inside the set and a second one leaves it.
        flow_test::FillLevelSet(levelSet, 4);
        skippable.Add(0);
        requests.Listen(requestLevel);
        unlocked.Listen(unlockedNewLevel);

        // The scope stays open to the end of the constructor, so the references below are in place
        // before it closes.
        platform::Scene::BuildScope scope(test.scene());
        auto& root = test.scene().CreateObject("LevelManagerDebugger");
        debugger = &root.AddComponent<LevelManagerDebugger>();
        debugger->levelSet = &levelSet;
        debugger->currentLevel = IntRef(&currentLevel);
        debugger->requestLevel = &requestLevel;
        debugger->unlockedNewLevel = &unlockedNewLevel;
        debugger->skippableLevelsIndex = &skippable;
        auto& child = test.scene().CreateObject("store and loader", &root.GetTransform());
        store = &child.AddComponent<LevelSaveManager>();
        loader = &child.AddComponent<LevelLoaderAsync>();
    }

    testing_support::TestWorld test;
    AssetRegistry assets;
    // Members are initialised in declaration order, so the registry must stay above the references
    // created from it.
    ObjectList& levelSet = assets.Create<ObjectList>("levelSet");
    IntList& skippable = assets.Create<IntList>("skippable");
    SharedInt& currentLevel = assets.Create<SharedInt>("currentLevel", 2);
    IntSignal& requestLevel = assets.Create<IntSignal>("requestLevel");
    Signal& unlockedNewLevel = assets.Create<Signal>("unlockedNewLevel");
    flow_test::SignalLog requests;
    flow_test::SignalLog unlocked;
    LevelManagerDebugger* debugger = nullptr;
    LevelSaveManager* store = nullptr;
    LevelLoaderAsync* loader = nullptr;
};

// Inheriting the rig gives each test a fresh one, while the plain struct can still be built on its
// own, once per case, by the table test below.
class DebuggerTest : public ::testing::Test, protected DebuggerRig {};

TEST_F(DebuggerTest, FirstFrameHandsTheSetAroundAndRequestsTheCurrentLevel) {
    EXPECT_EQ(requests.count, 0);
    test.Step();
    EXPECT_EQ(store->levelSet, &levelSet);
    EXPECT_EQ(store->tutorialLevels, &skippable);  // whatever SkipLevels holds
    EXPECT_EQ(loader->levelSet, &levelSet);
    EXPECT_EQ(requests.values, std::vector<int>{2});
    // Three more frames must add nothing: the automatic request belongs to the first frame alone.
    test.Step(3);
    EXPECT_EQ(requests.count, 1);
}

TEST_F(DebuggerTest, AForcedLevelIsRequested) {
    debugger->forceLevel = true;
    debugger->forceLevelIndex = 3;
    // No level has the index -1, so the check for 3 passes only if the forced index was written to
    // the shared variable and its listeners were told.
    int notified = -1;
    currentLevel.AddChangeListener([&](const int& value) { notified = value; });
    test.Step();
    EXPECT_EQ(notified, 3);
    EXPECT_EQ(requests.values, std::vector<int>{3});
}

TEST_F(DebuggerTest, ASkipChoiceMadeBeforeTheFirstFrameHoldsWhenTheFirstLevelIsRequested) {
    // The store's tutorial list as its first request reaches it.
    const IntList* listAtFirstRequest = &skippable;
    // Reading the list inside the listener catches it at the moment of the request. The local
    // starts as the skippable list, so it can only turn null if the listener ran and found the
    // store without one.
    requestLevel.AddListener([&](int) { listAtFirstRequest = store->tutorialLevels; });
    debugger->skipLevelsAtStart = false;
    test.Step();
    EXPECT_EQ(listAtFirstRequest, nullptr);
    EXPECT_FALSE(debugger->SkipLevels());
    EXPECT_EQ(requests.count, 1);
}

// What the debug overlay's checkbox shows is what the store does, from the first frame on.
TEST(DebuggerSkipChoice, ReadsAsTheStoreHoldsItWhicheverWayItWasMade) {
    struct Case {
        const char* name;
        std::function<void(LevelManagerDebugger&)> choose;  // before the first frame
        bool skipping;
    };
    const Case cases[] = {
        {"no choice", [](LevelManagerDebugger&) {}, true},
        {"the command line's off", [](LevelManagerDebugger& d) { d.skipLevelsAtStart = false; },
         false},
        {"switched off before the first frame",
         [](LevelManagerDebugger& d) { d.SetSkipLevels(false); }, false},
        {"switched off, then on",
         [](LevelManagerDebugger& d) {
             d.SetSkipLevels(false);
             d.SetSkipLevels(true);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A world has one first frame, so each case needs its own rig.
        DebuggerRig fixture;
        c.choose(*fixture.debugger);
        fixture.test.Step();
        EXPECT_EQ(fixture.debugger->SkipLevels(), c.skipping);
        EXPECT_EQ(fixture.store->tutorialLevels, c.skipping ? &fixture.skippable : nullptr);
    }
}

TEST_F(DebuggerTest, NextLevelCountsOnAndLeavesWrappingToTheStore) {
    currentLevel.SetValue(3);  // the last level
    // The count goes from 3 to 4, one past the last index, and 4 is both stored and requested as
    // it is.
    debugger->NextLevelRaise();
    EXPECT_EQ(unlocked.count, 1);
    EXPECT_EQ(requests.values, std::vector<int>{4});
    EXPECT_EQ(currentLevel.Value(), 4);
}

TEST_F(DebuggerTest, NextLevelRequestsWhatTheUnlockListenersLeft) {
    // The level is counted on first, from 2 to 3, then the unlock is raised and this listener
    // makes it 30. A request of 30 shows that the value is read again after the listeners have
    // run.
    unlockedNewLevel.AddListener([&] { currentLevel.SetValue(currentLevel.Value() * 10); });
    debugger->NextLevelRaise();
    EXPECT_EQ(requests.values, std::vector<int>{30});
}

TEST_F(DebuggerTest, ReloadRequestsTheSameLevelWithoutUnlocking) {
    debugger->ReloadLevelRaise();
    debugger->ReloadLevelRaise();
    EXPECT_EQ(requests.values, (std::vector<int>{2, 2}));
    EXPECT_EQ(unlocked.count, 0);
    EXPECT_EQ(currentLevel.Value(), 2);
}

TEST_F(DebuggerTest, SkipLevelsSwitchesTheStoresTutorialList) {
    debugger->SetSkipLevels(true);  // before the first frame: only the value is kept
    EXPECT_TRUE(debugger->SkipLevels());
    test.Step();

    // Once the first frame has passed, a switch reaches the store within the call, with no further
    // step.
    debugger->SetSkipLevels(false);
    EXPECT_FALSE(debugger->SkipLevels());
    EXPECT_EQ(store->tutorialLevels, nullptr);
    debugger->SetSkipLevels(true);
    EXPECT_EQ(store->tutorialLevels, &skippable);
}

TEST_F(DebuggerTest, ALiteralCurrentLevelWorksWithoutASharedVariable) {
    debugger->currentLevel = IntRef(1);
    // The literal itself is counted on from 1 to 2, and the reload asks for 2 again. Had the
    // shared variable been used, its 2 would have become 3.
    debugger->NextLevelRaise();
    debugger->ReloadLevelRaise();
    EXPECT_EQ(requests.values, (std::vector<int>{2, 2}));
    EXPECT_EQ(currentLevel.Value(), 2);  // untouched
}

}  // namespace
