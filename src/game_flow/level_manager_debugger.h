#pragma once

#include <optional>

#include "game_flow/level_save_manager.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "shared/asset_list.h"
#include "shared/signal.h"
#include "shared/value_ref.h"

namespace Varnock::LevelManager {

/// The root of the level system in the scene; the progress store and the loader sit on its
/// object or below it. On its first frame it hands both the level set (and the store the
/// skippable levels) and requests the current level; afterwards it turns next-level and reload
/// requests into level requests. For testing it can start at a fixed level and switch the
/// skipping of the skippable levels on and off.
class LevelManagerDebugger : public platform::Component {
public:
    // Designer-set.
    ObjectList* levelSet = nullptr;
    /// The current level index; normally the progress store's shared current level.
    IntRef currentLevel;
    IntSignal* requestLevel = nullptr;
    Signal* unlockedNewLevel = nullptr;
    /// Indices of the levels that may be skipped (the tutorial levels).
    IntList* skippableLevelsIndex = nullptr;
    /// Start at forceLevelIndex instead of the saved level. Works because the progress store
    /// loads the saved progress when it is created, before this component's first frame.
    bool forceLevel = false;
    int forceLevelIndex = 0;
    /// A skip choice made before the first frame (the command line's); applied once the lists
    /// are handed round, before the first request.
    std::optional<bool> skipLevelsAtStart;

    void OnStart() override;

    /// Whether the store skips the tutorial levels once the set has been played through: true
    /// unless chosen otherwise, as the first frame hands the store its tutorial list.
    bool SkipLevels() const { return skipLevels; }
    /// true hands the store skippableLevelsIndex as its tutorial list, false clears that list.
    /// Before the first frame (no store found yet) only the value is kept, and the first frame
    /// hands the list on accordingly.
    void SetSkipLevels(bool skip);

    /// Bound to the level controller's nextLevel: current level + 1, unlockedNewLevel, then
    /// requestLevel with the current level as its listeners have left it.
    void NextLevelRaise();
    /// Bound to the level controller's reloadLevel: requestLevel with the unchanged index.
    void ReloadLevelRaise();

private:
    bool skipLevels = true;
    platform::Ref<LevelSaveManager> saveManager;
};

}  // namespace Varnock::LevelManager
