#include "ui/pause_manger_behaviour.h"

#include "platform/scene_object.h"
#include "platform/world.h"
#include "utility/engine_utilities.h"

namespace Varnock::VUI::Shared {

void PauseMangerBehaviour::OnCreate() {
    const auto& prefs = GetWorld().Prefs();
    // Only an exact 1 reads as on, so a damaged entry switches the feature off, not on.
    AudioStatus->SetValue(EngineUtilities::PreferencesGetBool(prefs, kAudioKey, true));
    VibrationStatus->SetValue(EngineUtilities::PreferencesGetBool(prefs, kVibrationKey, true));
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
    auto& prefs = GetWorld().Prefs();
    EngineUtilities::PreferencesSetBool(prefs, kAudioKey, AudioStatus->Value());
    EngineUtilities::PreferencesSetBool(prefs, kVibrationKey, VibrationStatus->Value());
}

}  // namespace Varnock::VUI::Shared
