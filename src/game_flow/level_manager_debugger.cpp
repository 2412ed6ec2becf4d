/*
 * Hands the level set to the store and the loader, then drives level requests from one current
 * index. OnStart has to distribute the lists before its final raise, since listeners may need them
 * at once.
 */
#include "game_flow/level_manager_debugger.h"

#include <limits>

#include "game_flow/level_loader_async.h"
#include "platform/core/scene_object.h"

namespace Varnock::LevelManager {

void LevelManagerDebugger::OnStart() {
    if (forceLevel) currentLevel.SetValue(forceLevelIndex);

    saveManager = GetObject().GetComponentInChildren<LevelSaveManager>();
    // Replaces a value set earlier through SetSkipLevels.
    if (skipLevelsAtStart) skipLevels = *skipLevelsAtStart;
    if (LevelSaveManager* store = saveManager.Get()) {
        store->levelSet = levelSet;
        store->tutorialLevels = skipLevels ? skippableLevelsIndex : nullptr;
    }
    if (auto* loader = GetObject().GetComponentInChildren<LevelLoaderAsync>())
        loader->levelSet = levelSet;

    if (requestLevel) requestLevel->Raise(currentLevel.Value());
}

void LevelManagerDebugger::SetSkipLevels(bool skip) {
    if (LevelSaveManager* store = saveManager.Get())
        store->tutorialLevels = skip ? skippableLevelsIndex : nullptr;
    skipLevels = skip;
}

void LevelManagerDebugger::NextLevelRaise() {
    const int level = currentLevel.Value();
    // The store brings the index back into the level set; the guard only keeps a damaged
    // index from overflowing on its way there.
    currentLevel.SetValue(level < std::numeric_limits<int>::max() ? level + 1 : level);
    if (unlockedNewLevel) unlockedNewLevel->Raise();
    // Read again instead of reusing level + 1, because a listener may have wrapped it: in a set of
    // 10, index 9 is written as 10, and UpdatePlayerPref turns that into 0 or the next level that
    // is not a tutorial.
    if (requestLevel) requestLevel->Raise(currentLevel.Value());
}

void LevelManagerDebugger::ReloadLevelRaise() {
    if (requestLevel) requestLevel->Raise(currentLevel.Value());
}

}  // namespace Varnock::LevelManager
