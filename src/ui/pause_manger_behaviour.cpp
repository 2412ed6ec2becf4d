#include "ui/pause_manger_behaviour.h"

#include "platform/core/scene_object.h"
#include "platform/world.h"
#include "utility/engine_utilities.h"

namespace Varnock::VUI::Shared {

void PauseMangerBehaviour::OnCreate() {
    const auto& prefs = GetWorld().Prefs();
    // Only an exact 1 reads as on, so a damaged entry switches the feature off, not on.
    // Both are read before either is written: writing a switch notifies its listeners, and the
    // scene saves both switches on every change, which would put the other switch's default
    // over its stored value before it was read. Nothing is saved while loading.
    const bool audio = EngineUtilities::PreferencesGetBool(prefs, kAudioKey, true);
    const bool vibration = EngineUtilities::PreferencesGetBool(prefs, kVibrationKey, true);
    const bool reduced =
        ReducedMotionStatus &&
        EngineUtilities::PreferencesGetBool(prefs, kReducedMotionKey, ReducedMotionStatus->Value());
    loading_ = true;
    AudioStatus->SetValue(audio);
    VibrationStatus->SetValue(vibration);
    if (ReducedMotionStatus) ReducedMotionStatus->SetValue(reduced);
    loading_ = false;
}

void PauseMangerBehaviour::OnApplicationPause(bool paused) {
    if (!paused || isOpen->Value()) return;
    const platform::Image* button = imageButtonPause.Get();
    if (button && button->GetObject().ActiveInHierarchy()) ClickedPauseButton();
}

void PauseMangerBehaviour::ClickedPauseButton() {
    isOpen->SetValue(!isOpen->Value());
    imageButtonPause->sprite = GetPauseButtonSprite();
    if (isOpen->Value())
        onOpenPanel->Raise();
    else
        onClosePanel->Raise();
}

const std::shared_ptr<const platform::Sprite>& PauseMangerBehaviour::GetPauseButtonSprite() const {
    return isOpen->Value() ? spritePauseDown : spritePauseUp;
}

void PauseMangerBehaviour::HideOnEndScreen() {
    if (isToHideOnEndScreen->Value()) imageButtonPause->GetObject().SetActive(false);
}

void PauseMangerBehaviour::ShowForGameplay() {
    imageButtonPause->GetObject().SetActive(true);
}

void PauseMangerBehaviour::Save() {
    if (loading_) return;
    auto& prefs = GetWorld().Prefs();
    EngineUtilities::PreferencesSetBool(prefs, kAudioKey, AudioStatus->Value());
    EngineUtilities::PreferencesSetBool(prefs, kVibrationKey, VibrationStatus->Value());
}

void PauseMangerBehaviour::SaveReducedMotion() {
    if (loading_ || !ReducedMotionStatus) return;
    EngineUtilities::PreferencesSetBool(GetWorld().Prefs(), kReducedMotionKey,
                                        ReducedMotionStatus->Value());
}

}  // namespace Varnock::VUI::Shared
