// The level loop headless, wired as the game's scene wires it, on the shipped content: from the
// first level request through outcomes, result panels, next-level and reload requests, to a
// relaunch on the same preferences file.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "flow_test_support.h"
#include "game_flow/end_panel_behaviour.h"
#include "game_flow/game_manager.h"
#include "game_flow/level_loader_async.h"
#include "game_flow/level_manager_debugger.h"
#include "game_flow/level_save_manager.h"
#include "level_content/content_library.h"
#include "level_content/level_data.h"
#include "platform/core/bind.h"
#include "platform/storage/preferences.h"
#include "shared/asset.h"
#include "support/test_world.h"

namespace {

using namespace Varnock::LevelManager;

/// Stands in for the level controller: notes each level set up for play and turns the game
/// manager's requests into the debugger's next-level and reload signals.
class LevelControllerStandIn : public platform::Component {
public:
    // Launch sets these three pointers before the first frame. The handlers use them without a
    // null check.
    SharedObject* instantiatedObject = nullptr;
    Signal* nextLevel = nullptr;
    Signal* reloadLevel = nullptr;
    // One entry for each StartLevel call. Its length also serves as a progress counter for
    // StartedLevels and Finish.
    std::vector<std::string> started;
    std::vector<std::string> screens;

    void StartLevel() {
        const platform::SceneObject* level = instantiatedObject->Get();
        const LevelData* data = level ? level->GetComponent<LevelData>() : nullptr;
        // A level without its data leaves a marker instead of a name, so a wrong load shows up as
        // a failed comparison of the list.
        started.push_back(data && data->trackSavedData ? level->Name() : "(no level data)");
    }
    void CallNextLevel() { nextLevel->Raise(); }
    void CallReload() { reloadLevel->Raise(); }
    void WinScreen() { screens.push_back("win"); }
    void LoseScreen() { screens.push_back("lose"); }
};

/// One launch of the game: a world on the preferences file, the shipped content, and the level
/// system with its bindings.
struct Launch {
    // Created in the constructor body, because the preferences must first be moved into the
    // options that the world is built from.
    std::unique_ptr<testing_support::TestWorld> test;
    AssetRegistry assets;
    // Built on `assets`, which must therefore stay declared above it.
    ContentLibrary content{assets};
    // This and the pointers below refer to objects in the world and the registry, so they are
    // valid only while this Launch lives.
    LevelManagerDebugger* debugger = nullptr;
    LevelSaveManager* store = nullptr;
    GameManager* manager = nullptr;
    LevelControllerStandIn* controller = nullptr;
    SharedInt* currentLevel = nullptr;
    SharedInt* levelsPlayed = nullptr;
    SharedObject* currentLevelObject = nullptr;

    Launch(const std::filesystem::path& preferences,
           std::function<void(LevelManagerDebugger&)> options = {}) {
        platform::WorldOptions worldOptions;
        worldOptions.preferences = std::make_unique<platform::FilePreferences>(preferences);
        test = std::make_unique<testing_support::TestWorld>(std::move(worldOptions));
        ContentReport report;
        EXPECT_TRUE(content.Load(content_root(), report)) << report.Text();

        // The payload signals carry a level index, while the plain ones only report that something
        // happened.
        auto& requestLevel = assets.Create<IntSignal>("requestLevel");
        auto& unlockedNewLevel = assets.Create<Signal>("unlockedNewLevel");
        auto& dataLoaded = assets.Create<IntSignal>("dataLoaded");
        auto& onLevelLoaded = assets.Create<Signal>("onLevelLoaded");
        auto& gameState = assets.Create<SharedBool>("gameState");
        currentLevel = &assets.Create<SharedInt>("currentLevel");
        levelsPlayed = &assets.Create<SharedInt>("levelsPlayed");
        currentLevelObject = &assets.Create<SharedObject>("currentLevelObject");
        // One second, or 60 frames, well within the 600 frames that StepUntil allows.
        auto& delay = assets.Create<ConstFloat>("delayToShowEndPanel", 1.0f);
        // The order must match the names in the binding below. All entries have the same type, so
        // a swapped pair would compile and connect the wrong handlers.
        Signal* signals[] = {&assets.Create<Signal>("OnGameplayStart"),
                             &assets.Create<Signal>("OnLevelWin"),
                             &assets.Create<Signal>("OnLevelFail"),
                             &assets.Create<Signal>("RequestNextLevel"),
                             &assets.Create<Signal>("RequestReloadLevel"),
                             &assets.Create<Signal>("winScreen"),
                             &assets.Create<Signal>("loseScreen"),
                             &assets.Create<Signal>("nextLevel"),
                             &assets.Create<Signal>("reloadLevel")};
        auto& [gameplayStart, levelWin, levelFail, requestNext, requestReload, winScreen,
               loseScreen, nextLevel, reloadLevel] = signals;

        platform::Scene& scene = test->scene();
        // Stays open to the end of the constructor, so the components have their references and
        // the signals their listeners by the time it closes.
        platform::Scene::BuildScope build(scene);

        platform::SceneObject& levelSystem = scene.CreateObject("LevelManager");
        debugger = &levelSystem.AddComponent<LevelManagerDebugger>();
        // Of the components made here, only the debugger is handed the level set; this constructor
        // gives the loader none.
        debugger->levelSet = content.LevelSet();
        debugger->currentLevel = IntRef(currentLevel);
        debugger->requestLevel = &requestLevel;
        debugger->unlockedNewLevel = &unlockedNewLevel;
        debugger->skippableLevelsIndex = content.TutorialLevels();
        // Runs after the defaults are set and before any frame, so a test's choices win and are in
        // place when the debugger starts.
        if (options) options(*debugger);
        platform::SceneObject& below = scene.CreateObject("Progress", &levelSystem.GetTransform());
        store = &below.AddComponent<LevelSaveManager>();
        store->dataLoaded = &dataLoaded;
        // The same variable as the debugger's. The two agree on the level through it, not through
        // a signal's payload.
        store->currentLevel = currentLevel;
        store->levelsPlayed = levelsPlayed;
        auto& loader = below.AddComponent<LevelLoaderAsync>();
        loader.onLevelLoaded = &onLevelLoaded;
        loader.currentLevelObject = currentLevelObject;

        manager = &scene.CreateObject("GameManager").AddComponent<GameManager>();
        manager->OnGameplayStart = gameplayStart;
        manager->OnLevelWin = levelWin;
        manager->OnLevelFail = levelFail;
        manager->RequestNextLevel = requestNext;
        manager->RequestReloadLevel = requestReload;
        // Shared with the end panel, which picks the win or lose screen from it.
        manager->gameState = &gameState;

        auto& panel = scene.CreateObject("EndPanel").AddComponent<EndPanelBehaviour>();
        panel.gameState = &gameState;
        panel.delayToShowEndPanel = &delay;
        panel.OnActivateWinScreen = winScreen;
        panel.OnActivateLoseScreen = loseScreen;

        controller = &scene.CreateObject("LevelController").AddComponent<LevelControllerStandIn>();
        controller->instantiatedObject = currentLevelObject;
        controller->nextLevel = nextLevel;
        controller->reloadLevel = reloadLevel;

        // The scene's bindings, by the names of the handlers and signals.
        const platform::Ref<LevelSaveManager> storeRef(*store);
        const platform::Ref<LevelLoaderAsync> loaderRef(loader);
        const platform::Ref<GameManager> managerRef(*manager);
        const platform::Ref<EndPanelBehaviour> panelRef(panel);
        const platform::Ref<LevelControllerStandIn> controllerRef(*controller);
        const platform::Ref<LevelManagerDebugger> debuggerRef(*debugger);
        // The start of the loading chain: a level request makes the store save and raise
        // dataLoaded, the loader then builds the level, and the manager's gameplay start reaches
        // the controller. The index in the request is dropped, so the store has to take it from
        // the shared current level.
        requestLevel.AddListener(
            BindIgnoringPayload<int>(storeRef, &LevelSaveManager::UpdatePlayerPref));
        unlockedNewLevel.AddListener(Bind(storeRef, &LevelSaveManager::UpdatePlayerTotalLevel));
        // Here the payload is passed on: the index in dataLoaded is the level that gets loaded.
        dataLoaded.AddListener(Bind(loaderRef, &LevelLoaderAsync::StartLoadingLevel));
        onLevelLoaded.AddListener(Bind(managerRef, &GameManager::OnLevelLoaded));
        gameplayStart->AddListener(Bind(controllerRef, &LevelControllerStandIn::StartLevel));
        // A win and a failure both lead to ShowPanel. The difference travels in gameState, not in
        // the signal.
        levelWin->AddListener(Bind(panelRef, &EndPanelBehaviour::ShowPanel));
        levelFail->AddListener(Bind(panelRef, &EndPanelBehaviour::ShowPanel));
        winScreen->AddListener(Bind(controllerRef, &LevelControllerStandIn::WinScreen));
        loseScreen->AddListener(Bind(controllerRef, &LevelControllerStandIn::LoseScreen));
        requestNext->AddListener(Bind(controllerRef, &LevelControllerStandIn::CallNextLevel));
        requestReload->AddListener(Bind(controllerRef, &LevelControllerStandIn::CallReload));
        // Closes the circle: the controller's two signals return to the debugger, whose next
        // request starts the loading chain again.
        nextLevel->AddListener(Bind(debuggerRef, &LevelManagerDebugger::NextLevelRaise));
        reloadLevel->AddListener(Bind(debuggerRef, &LevelManagerDebugger::ReloadLevelRaise));
    }

    static std::filesystem::path content_root() {
        return std::filesystem::path(CLUBDOOR_SOURCE_DIR) / "assets";
    }

    /// Steps until `done` holds; false after `frames` frames without it.
    bool StepUntil(const std::function<bool()>& done, int frames = 600) {
        // Tests the condition before each step, so one that already holds costs no frame. The
        // check after the loop covers the last step.
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            test->Step();
        }
        return done();
    }
    bool StartedLevels(std::size_t count) {
        // Asks for at least `count` entries in total since launch, not for that many new ones.
        return StepUntil([&] { return controller->started.size() >= count; });
    }
    /// Plays the level now running to `won` and closes the result panel once it shows.
    bool Finish(bool won) {
        won ? manager->LevelWin() : manager->LevelFail();
        // Can be read after the outcome is raised, because the panel shows its screen only in a
        // later frame.
        const std::size_t screens = controller->screens.size();
        if (!StepUntil([&] { return controller->screens.size() > screens; })) return false;
        // The wrong screen ends the call early, before the panel is closed.
        if (controller->screens.back() != (won ? "win" : "lose")) return false;
        // Taken before the panel is hidden, so a level that starts straight away is still counted
        // as new.
        const std::size_t started = controller->started.size();
        // Closing the panel makes the manager ask for the next level after a win and for a reload
        // after a loss.
        manager->OnHideEndGamePanel();
        return StartedLevels(started + 1);
    }
    int LevelsInScene() {
        int count = 0;
        // Counts roots that carry LevelData, whatever their name. One is expected between
        // transitions; more would mean that an old level was left behind.
        for (const platform::SceneObject* root : test->scene().RootObjects())
            count += root->GetComponent<LevelData>() ? 1 : 0;
        return count;
    }
    void Quit() { test->world.Quit(); }
};

TEST(LevelLoop, PlaysThroughOutcomesAndKeepsProgressAcrossARelaunch) {
    // The file does not exist yet, so the first launch starts without saved progress. The guard is
    // declared outside the blocks because it removes the file when it goes.
    flow_test::TempFile preferences("level-loop");
    std::vector<std::string> expected;
    {
        // The inner block ends this launch, world included, before the next one opens the same
        // file.
        Launch game(preferences.Path());
        ASSERT_TRUE(game.StartedLevels(1));
        EXPECT_EQ(game.controller->started, std::vector<std::string>{"level_00"});
        EXPECT_EQ(game.levelsPlayed->Value(), 1);

        ASSERT_TRUE(game.Finish(true));   // next
        ASSERT_TRUE(game.Finish(false));  // reload
        ASSERT_TRUE(game.Finish(true));   // next
        // The loss on level_01 makes it appear twice, and only the wins move on.
        EXPECT_EQ(game.controller->started,
                  (std::vector<std::string>{"level_00", "level_01", "level_01", "level_02"}));
        EXPECT_EQ(game.controller->screens, (std::vector<std::string>{"win", "lose", "win"}));
        // Starts at 1 and grows by one with each of the two wins; the loss adds nothing.
        EXPECT_EQ(game.levelsPlayed->Value(), 3);
        EXPECT_EQ(game.LevelsInScene(), 1);
        game.Quit();
    }
    {
        Launch game(preferences.Path());
        ASSERT_TRUE(game.StartedLevels(1));
        // The saved position is the level that was running at quit, not the last one won.
        EXPECT_EQ(game.controller->started, std::vector<std::string>{"level_02"});
        EXPECT_EQ(game.levelsPlayed->Value(), 3);

        // On to the end of the set and past it: the tutorial levels 0 and 1 are skipped.
        // The shipped set has 40 levels.
        for (int level = 3; level <= 39; ++level) ASSERT_TRUE(game.Finish(true)) << level;
        // The 37 wins of the loop led from level_02 to level_39. This one goes past the end of the
        // set and comes round to level_02.
        ASSERT_TRUE(game.Finish(true));
        EXPECT_EQ(game.controller->started.back(), "level_02");
        // 3 from the first launch, 37 wins in the loop and 1 for the step past the end.
        EXPECT_EQ(game.levelsPlayed->Value(), 41);
        // The fallback here is 1, so a 0 can only come from a stored value.
        EXPECT_EQ(game.test->world.Prefs().GetInt("TutorialAvailable", 1), 0);
        EXPECT_EQ(game.LevelsInScene(), 1);
        game.Quit();
    }
    {
        // Reads the file with no game running, so the values must really have reached the disk.
        // The fallback of -1 makes an absent key fail.
        platform::FilePreferences onDisk(preferences.Path());
        EXPECT_EQ(onDisk.GetInt("LevelIndex", -1), 2);
        EXPECT_EQ(onDisk.GetInt("LevelIndexPlayed", -1), 41);
        EXPECT_EQ(onDisk.GetInt("TutorialAvailable", -1), 0);
    }
}

TEST(LevelLoop, AForcedLevelStartsTheGameAndIsSaved) {
    flow_test::TempFile preferences("level-loop-forced");
    {
        // An ordinary first launch leaves saved progress behind, which the forced level then has
        // to override.
        Launch game(preferences.Path());
        ASSERT_TRUE(game.StartedLevels(1));
        game.Quit();
    }
    // The forced index is set while the launch is being built, before the debugger makes its first
    // request.
    Launch game(preferences.Path(), [](LevelManagerDebugger& debugger) {
        debugger.forceLevel = true;
        debugger.forceLevelIndex = 7;
    });
    ASSERT_TRUE(game.StartedLevels(1));
    EXPECT_EQ(game.controller->started, std::vector<std::string>{"level_07"});
    // Asks the running world's preferences, so it shows that the forced index replaced the saved
    // one without waiting for a quit.
    EXPECT_EQ(game.test->world.Prefs().GetInt("LevelIndex"), 7);
}

}  // namespace
