#pragma once

#include <string>

#include "platform/core/component.h"
#include "shared/asset_list.h"
#include "shared/shared_variable.h"
#include "shared/signal.h"

namespace Varnock::LevelManager {

/// Keeps the player's place in the level cycle across launches, in three integer preferences:
/// `saveKey` (the level index), `saveKey` + "Played" (levels started, counting the current one)
/// and "TutorialAvailable" (1 while the player is on the first pass through the set, 0 after).
///
/// UpdatePlayerPref turns whatever `currentLevel` holds into an index of the level set: it wraps
/// at the end of the set and, once the player has gone past the last level, steps over the
/// tutorial levels for good; then it saves the index and raises `dataLoaded` with it.
///
/// The store loads the saved progress when it is created (with its references assigned), so a
/// value written to `currentLevel` before the first request, such as a forced level, survives.
/// A store created without its references loads on first use instead.
class LevelSaveManager : public platform::Component {
public:
    static constexpr const char* kTutorialAvailableKey = "TutorialAvailable";
    static constexpr const char* kPlayedSuffix = "Played";
    static constexpr const char* kDefaultSaveKey = "LevelIndex";

    // Designer-set; the level debugger hands over the level set and the tutorial list on its
    // first frame. `tutorialLevels` may be null, which turns skipping off.
    ObjectList* levelSet = nullptr;
    IntList* tutorialLevels = nullptr;
    IntSignal* dataLoaded = nullptr;
    /// Index into levelSet of the level being played or about to be played (0-based).
    SharedInt* currentLevel = nullptr;
    /// Levels the player has started, counting the current one (1-based); grows past the set.
    SharedInt* levelsPlayed = nullptr;
    std::string saveKey = kDefaultSaveKey;

    void OnCreate() override;

    /// Reads the saved index into currentLevel and the played count into levelsPlayed.
    void LoadPlayerPref();
    /// Normalises currentLevel into the level set, saves it and raises dataLoaded with it.
    void UpdatePlayerPref();
    /// Counts one more level played and saves the count.
    void UpdatePlayerTotalLevel();

    /// True once the saved progress has been read.
    bool Initialized() const { return initialized; }

private:
    /// The index after stepping over tutorial levels, wrapping past the end of the set.
    int SkipTutorialLevels(int index, int count) const;
    std::string PlayedKey() const { return saveKey + kPlayedSuffix; }

    bool initialized = false;
};

}  // namespace Varnock::LevelManager
