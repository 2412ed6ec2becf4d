#pragma once

#include <optional>

#include "platform/core/object.h"
#include "shared/asset_list.h"

class IntSignal;
class SharedBool;
class SharedFloat;
class StarRecord;
class SharedInt;
class SharedObject;
class Signal;
namespace platform {
class Scene;
}
namespace Varnock::LevelManager {
class LevelLoaderAsync;
class LevelManagerDebugger;
class LevelSaveManager;
}  // namespace Varnock::LevelManager

namespace app {

/// The level system: the level set in play order, the saved progress and the loader.
struct LevelSystemDef {
    ObjectList* levelSet = nullptr;
    IntList* tutorialLevels = nullptr;
    SharedInt* currentLevel = nullptr;
    SharedInt* levelsPlayed = nullptr;
    SharedObject* currentLevelObject = nullptr;
    IntSignal* requestLevel = nullptr;
    IntSignal* dataLoaded = nullptr;
    Signal* unlockedNewLevel = nullptr;
    Signal* onLevelLoaded = nullptr;
    /// What the star record reads on a decision and what it publishes (StarRecord).
    SharedInt* coolness = nullptr;
    SharedInt* totalCoolness = nullptr;
    SharedFloat* filterWin = nullptr;
    SharedFloat* twoStarShare = nullptr;
    SharedFloat* threeStarShare = nullptr;
    SharedInt* starsEarned = nullptr;
    SharedInt* bestStars = nullptr;
    SharedInt* starTotal = nullptr;
    SharedBool* setCleared = nullptr;
    /// The testing options of the command line: a fixed first level, skipping on or off.
    std::optional<int> forceLevel;
    std::optional<bool> skipLevels;
};

struct LevelSystemHandles {
    platform::Ref<Varnock::LevelManager::LevelManagerDebugger> debugger;
    platform::Ref<Varnock::LevelManager::LevelSaveManager> progress;
    platform::Ref<Varnock::LevelManager::LevelLoaderAsync> loader;
    platform::Ref<StarRecord> stars;
};

/// "LevelSystem" (the debugger that starts the loop) with "LevelProgress" below it (the
/// progress store, the loader, which the debugger finds among its children, and the best stars
/// of each level).
LevelSystemHandles BuildLevelSystem(platform::Scene& scene, const LevelSystemDef& def);

}  // namespace app
