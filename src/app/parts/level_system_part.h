#pragma once

#include <optional>

#include "platform/core/object.h"
#include "shared/asset_list.h"

class IntSignal;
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
    /// The testing options of the command line: a fixed first level, skipping on or off.
    std::optional<int> forceLevel;
    std::optional<bool> skipLevels;
};

struct LevelSystemHandles {
    platform::Ref<Varnock::LevelManager::LevelManagerDebugger> debugger;
    platform::Ref<Varnock::LevelManager::LevelSaveManager> progress;
    platform::Ref<Varnock::LevelManager::LevelLoaderAsync> loader;
};

/// "LevelSystem" (the debugger that starts the loop) with "LevelProgress" below it (the
/// progress store and the loader, which the debugger finds among its children).
LevelSystemHandles BuildLevelSystem(platform::Scene& scene, const LevelSystemDef& def);

}  // namespace app
