/*
 * Carries out the debug overlay's requests on the running game through its shared variables, its
 * signals and components found in the scene. Each action calls Note first, so the listener hears
 * of it before anything changes. Pause and speed are kept here as two values that ApplyClock joins
 * into the world's one time scale.
 */
#include "app/debug_actions.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/game_composition.h"
#include "game_flow/level_manager_debugger.h"
#include "game_flow/level_save_manager.h"
#include "platform/core/scene.h"
#include "platform/storage/preferences.h"
#include "platform/world.h"
#include "shared/shared_variable.h"
#include "shared/signal.h"
#include "ui/pause_manger_behaviour.h"

namespace app {

void DebugActions::ForceLevel(int index) {
    Note();
    const GameAssets& assets = game_.Assets();
    // A negative index becomes 0; the upper end is not checked here. The variable is set before
    // the signal, which carries the value read back from it.
    assets.currentLevel->SetValue(std::max(0, index));
    assets.requestLevel->Raise(assets.currentLevel->Value());
}

void DebugActions::NextLevel() {
    Note();
    game_.Assets().requestNextLevel->Raise();
}

void DebugActions::ReloadLevel() {
    Note();
    game_.Assets().requestReloadLevel->Raise();
}

void DebugActions::SetSkipLevels(bool skip) {
    Note();
    // Found when asked for: a click, not a frame.
    using Varnock::LevelManager::LevelManagerDebugger;
    // In a scene without the debugger the switch changes nothing and SkipLevels goes on answering
    // false.
    if (auto* debugger = world_.GetScene().FindFirst<LevelManagerDebugger>())
        debugger->SetSkipLevels(skip);
}

bool DebugActions::SkipLevels() const {
    using Varnock::LevelManager::LevelManagerDebugger;
    const auto* debugger = world_.GetScene().FindFirst<LevelManagerDebugger>();
    return debugger && debugger->SkipLevels();
}

void DebugActions::SetPaused(bool paused) {
    Note();
    paused_ = paused;
    ApplyClock();
}

void DebugActions::SetTimeScale(float scale) {
    Note();
    // A scale of 0 becomes 0.05, so only the pause stops the clock.
    scale_ = std::clamp(scale, 0.05f, 4.0f);
    ApplyClock();
}

void DebugActions::Note() {
    if (onAction) onAction();
}

void DebugActions::ApplyClock() {
    // The pause leaves scale_ alone: at 0.5, pausing gives 0 and resuming gives 0.5 again. A scale
    // set during a pause takes effect on resuming.
    world_.SetTimeScale(paused_ ? 0.0f : scale_);
}

void DebugActions::ResetProgress() {
    Note();
    platform::Preferences& preferences = world_.Prefs();
    std::vector<std::string> keys;
    using Varnock::VUI::Shared::PauseMangerBehaviour;
    // The keys are gathered before any is deleted, so the values are not changed while this loop
    // walks them.
    for (const auto& [key, value] : preferences.Values())
        if (key != PauseMangerBehaviour::kAudioKey && key != PauseMangerBehaviour::kVibrationKey)
            keys.push_back(key);
    for (const std::string& key : keys) preferences.DeleteKey(key);
    using Varnock::LevelManager::LevelSaveManager;
    // The store must read the emptied preferences before the request goes out, because the request
    // carries whatever level currentLevel holds by then.
    if (auto* store = world_.GetScene().FindFirst<LevelSaveManager>()) store->LoadPlayerPref();
    game_.Assets().requestLevel->Raise(game_.Assets().currentLevel->Value());
}

}  // namespace app
