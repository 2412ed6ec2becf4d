#include "game_flow/level_save_manager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/core/log.h"
#include "platform/world.h"

namespace Varnock::LevelManager {

void LevelSaveManager::OnCreate() {
    // Loading here, before any component's first frame, is what lets a forced start level
    // written by the level debugger survive the first request.
    if (currentLevel && levelsPlayed) LoadPlayerPref();
}

void LevelSaveManager::LoadPlayerPref() {
    platform::Preferences& prefs = GetWorld().Prefs();
    currentLevel->SetValue(prefs.GetInt(saveKey, 0));
    // A count below 1 can only come from a damaged file; it is treated as not yet counted.
    const int played = prefs.GetInt(PlayedKey(), 0);
    if (played >= 1)
        levelsPlayed->SetValue(played);
    else
        levelsPlayed->SetValue(currentLevel->Value() >= 1 ? currentLevel->Value() : 1);
    initialized = true;
}

void LevelSaveManager::UpdatePlayerPref() {
    if (!initialized) LoadPlayerPref();
    platform::Preferences& prefs = GetWorld().Prefs();
    const int count = levelSet ? levelSet->Count() : 0;

    int level = currentLevel->Value();
    if (level < 0) {
        // Only a damaged preferences file or a bad forced index gets here; a negative index
        // has no level, so the cycle starts again from its beginning.
        platform::log::Warning("level progress: level index " + std::to_string(level) +
                               " is negative; starting from level 0");
        level = 0;
    }

    bool skip = false;
    if (prefs.GetInt(kTutorialAvailableKey, 1) == 0) {
        skip = true;
    } else if (level >= count) {
        prefs.SetInt(kTutorialAvailableKey, 0);
        skip = true;
    }

    int index = count > 0 ? level % count : level;
    if (skip && tutorialLevels && count > 0) index = SkipTutorialLevels(index, count);

    prefs.SetInt(saveKey, index);
    currentLevel->SetValue(index);
    if (dataLoaded) dataLoaded->Raise(currentLevel->Value());
}

int LevelSaveManager::SkipTutorialLevels(int index, int count) const {
    const auto& tutorials = tutorialLevels->Items();
    const auto isTutorial = [&](int candidate) {
        return std::find(tutorials.begin(), tutorials.end(), candidate) != tutorials.end();
    };
    // Stepping over the listed levels one by one; running past the last level wraps to the
    // first, so the result is always a level of the set. When every level is listed there is
    // nothing to step to, and the wrapped index is kept as it is.
    int candidate = index;
    for (int steps = 0; steps < count; ++steps) {
        if (!isTutorial(candidate)) return candidate;
        candidate = (candidate + 1) % count;
    }
    return index;
}

void LevelSaveManager::UpdatePlayerTotalLevel() {
    const int played = levelsPlayed->Value();
    levelsPlayed->SetValue(played < std::numeric_limits<int>::max() ? played + 1 : played);
    GetWorld().Prefs().SetInt(PlayedKey(), levelsPlayed->Value());
}

}  // namespace Varnock::LevelManager
