/*
 * Builds the objects that choose, store, load and rate levels. The debugger sits on the parent,
 * while the save manager, the loader and the star record share its child. They work on the same
 * level set, and the current level is one shared variable for the debugger, the save manager and
 * the star record.
 */
#include "app/parts/level_system_part.h"

#include "app/scene_building.h"
#include "game_flow/level_loader_async.h"
#include "game_flow/level_manager_debugger.h"
#include "game_flow/level_save_manager.h"
#include "game_flow/star_record.h"
#include "platform/core/scene.h"

namespace app {

LevelSystemHandles BuildLevelSystem(platform::Scene& scene, const LevelSystemDef& def) {
    using namespace Varnock::LevelManager;
    platform::SceneObject& levelSystem = scene.CreateObject("LevelSystem");
    auto& debugger = levelSystem.AddComponent<LevelManagerDebugger>();
    debugger.levelSet = def.levelSet;
    debugger.currentLevel = IntRef(def.currentLevel);
    debugger.requestLevel = def.requestLevel;
    debugger.unlockedNewLevel = def.unlockedNewLevel;
    debugger.skippableLevelsIndex = def.tutorialLevels;
    // The optional is split into a flag and an index, so forcing level 0 (true, 0) differs from
    // forcing nothing (false, 0).
    debugger.forceLevel = def.forceLevel.has_value();
    debugger.forceLevelIndex = def.forceLevel.value_or(0);
    // The optional is passed on whole, so "not given" stays distinct from an explicit off.
    debugger.skipLevelsAtStart = def.skipLevels;

    platform::SceneObject& progress = Child(levelSystem, "LevelProgress");
    auto& saveManager = progress.AddComponent<LevelSaveManager>();
    saveManager.levelSet = def.levelSet;
    saveManager.tutorialLevels = def.tutorialLevels;
    saveManager.dataLoaded = def.dataLoaded;
    saveManager.currentLevel = def.currentLevel;
    saveManager.levelsPlayed = def.levelsPlayed;
    auto& loader = progress.AddComponent<LevelLoaderAsync>();
    loader.levelSet = def.levelSet;
    loader.onLevelLoaded = def.onLevelLoaded;
    loader.currentLevelObject = def.currentLevelObject;
    // The star record gets both the inputs of a rating and the variables for its result, so all of
    // them must be set here.
    auto& stars = progress.AddComponent<StarRecord>();
    stars.levelSet = def.levelSet;
    stars.currentLevel = def.currentLevel;
    stars.coolness = def.coolness;
    stars.totalCoolness = def.totalCoolness;
    stars.filterWin = def.filterWin;
    stars.twoStarShare = def.twoStarShare;
    stars.threeStarShare = def.threeStarShare;
    stars.starsEarned = def.starsEarned;
    stars.bestStars = def.bestStars;
    stars.starTotal = def.starTotal;
    stars.setCleared = def.setCleared;
    return {debugger, saveManager, loader, stars};
}

}  // namespace app
