#include "ui/pause_manger_behaviour.h"

#include "platform/scene_object.h"
#include "platform/world.h"

namespace Varnock::VUI::Shared {

void PauseMangerBehaviour::OnCreate() {
    auto& prefs = GetWorld().Prefs();
    // Only an exact 1 reads as on, so a damaged entry switches the feature off, not on.
    AudioStatus->SetValue(prefs.GetInt(kAudioKey, 1) == 1);
    VibrationStatus->SetValue(prefs.GetInt(kVibrationKey, 1) == 1);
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

void PauseMangerBehaviour::Save() {
    auto& prefs = GetWorld().Prefs();
    prefs.SetInt(kAudioKey, AudioStatus->Value() ? 1 : 0);
    prefs.SetInt(kVibrationKey, VibrationStatus->Value() ? 1 : 0);
}

}  // namespace Varnock::VUI::Shared
