#include "game_flow/level_loader_async.h"

#include <string>

#include "platform/core/log.h"
#include "platform/world.h"

namespace Varnock::LevelManager {

void LevelLoaderAsync::StartLoadingLevel(int levelIndex) {
    if (waitSignalBeforeLoad)
        levelToLoad = levelIndex;
    else
        BeginLoad(levelIndex);
}

void LevelLoaderAsync::LoadAfterSignal() {
    BeginLoad(levelToLoad);
}

bool LevelLoaderAsync::IsLoading() const {
    return !loading_.IsNone() && GetWorld().Routines().IsRunning(loading_);
}

const platform::ObjectTemplate* LevelLoaderAsync::TemplateAt(int levelIndex) const {
    const int count = levelSet ? levelSet->Count() : 0;
    if (levelIndex < 0 || levelIndex >= count) {
        platform::log::Error("level loader: level index " + std::to_string(levelIndex) +
                             " is outside the level set (" + std::to_string(count) +
                             " levels); nothing loaded");
        return nullptr;
    }
    const platform::ObjectTemplate* recipe = levelSet->Get(levelIndex).Template();
    if (!recipe)
        platform::log::Error("level loader: entry " + std::to_string(levelIndex) +
                             " of the level set is not a level template; nothing loaded");
    return recipe;
}

void LevelLoaderAsync::BeginLoad(int levelIndex) {
    // A request that cannot be met is refused before it touches the level in the scene.
    if (!TemplateAt(levelIndex)) return;
    // The latest request wins: the earlier load stops where it is, and this one replaces
    // whatever that load has already published.
    if (IsLoading()) StopRoutine(loading_);
    loading_ = StartRoutine(LoadLevel(levelIndex));
}

platform::Routine LevelLoaderAsync::LoadLevel(int levelIndex) {
    if (currentLevelObject) {
        if (platform::SceneObject* previous = currentLevelObject->Get()) {
            // Destruction takes effect at the end of the frame of the request, so one frame is
            // the usual wait; a request made between frames waits one more.
            const platform::Ref<platform::SceneObject> old(*previous);
            GetScene().Destroy(*previous);
            do {
                co_await platform::NextFrame{};
            } while (old.IsValid());
        }
    }

    // Looked up again: the level set may have been replaced during the wait.
    const platform::ObjectTemplate* recipe = TemplateAt(levelIndex);
    if (!recipe) co_return;
    platform::SceneObject& level = GetScene().Instantiate(*recipe);
    if (currentLevelObject)
        currentLevelObject->SetValue(platform::Ref<platform::SceneObject>(level));
    co_await platform::NextFrame{};

    if (onLevelLoaded) onLevelLoaded->Raise();
}

}  // namespace Varnock::LevelManager
