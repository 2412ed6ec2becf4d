#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "shared/shared_variable.h"
#include "shared/signal.h"

namespace Varnock::VUI::Shared {

/// The pause button and the two persisted switches: opens and closes the pause panel, loads
/// the sound and vibration switches from the preferences when created and writes them back on
/// request. All fields are designer-set and required.
// Spelt as the design spells it; kept on purpose.
class PauseMangerBehaviour : public platform::Component {
public:
    /// Preference keys of the switches; a stored 1 is on, anything else off, missing is on.
    static constexpr const char* kAudioKey = "audioON";
    static constexpr const char* kVibrationKey = "vibrationON";
    /// 1 while the reduced-motion switch is on; missing keeps the switch's own start value.
    static constexpr const char* kReducedMotionKey = "reducedMotion";

    /// Raised when a click opens the panel.
    Signal* onOpenPanel = nullptr;
    /// Raised when a click closes the panel.
    Signal* onClosePanel = nullptr;
    /// True while the panel is open; starts from the asset's own value.
    SharedBool* isOpen = nullptr;
    SharedBool* AudioStatus = nullptr;
    SharedBool* VibrationStatus = nullptr;
    /// Optional: the reduced-motion switch, saved apart by SaveReducedMotion.
    SharedBool* ReducedMotionStatus = nullptr;
    /// Whether the pause button goes away when the end-of-level screen shows.
    ConstBool* isToHideOnEndScreen = nullptr;
    std::shared_ptr<const platform::Sprite> spritePauseUp;
    std::shared_ptr<const platform::Sprite> spritePauseDown;
    /// The pause button's picture; its scene object is the pause button.
    platform::Ref<platform::Image> imageButtonPause;

    /// Loads both switches from the preferences.
    void OnCreate() override;
    /// Losing the screen (focus lost, minimised, sent to the background) opens the menu, as the
    /// pause button would, so the player comes back to a paused game. Nothing happens when the
    /// menu is open already or the pause button is gone (between levels, on the result).
    void OnApplicationPause(bool paused) override;

    /// Flips `isOpen`, shows the matching picture, then raises onOpenPanel or onClosePanel.
    void ClickedPauseButton();
    /// spritePauseDown while open, else spritePauseUp.
    const std::shared_ptr<const platform::Sprite>& GetPauseButtonSprite() const;
    /// Deactivates the pause button when isToHideOnEndScreen is set.
    void HideOnEndScreen();
    /// Brings the pause button back for the next run.
    void ShowForGameplay();
    /// Writes both switches to the preferences (1 on, 0 off); the world saves them at the end
    /// of the frame. Does nothing while the switches are being loaded.
    void Save();
    /// Writes the reduced-motion switch (1 on, 0 off), as Save does the others.
    void SaveReducedMotion();

private:
    bool loading_ = false;
};

}  // namespace Varnock::VUI::Shared
