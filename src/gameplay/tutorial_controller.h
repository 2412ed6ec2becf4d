#pragma once

#include "platform/core/component.h"
#include "shared/signal.h"

/// Shows the tutorial overlay on request and hides it at the player's next tap.
class TutorialController : public platform::Component {
public:
    // Designer-set, required.
    Signal* showTutorialEvent = nullptr;
    Signal* hideTutorialEvent = nullptr;

    /// Raises showTutorialEvent; the next tap raises hideTutorialEvent.
    void ShowTutorial();
    /// A tap (the primary pointer went down this frame) while waiting hides the overlay; a tap
    /// that the user interface takes (the pause button, a menu) is not the player's answer.
    void OnUpdate() override;
    /// Hides the overlay now if it is waiting for a tap (another tutorial text takes over).
    void HideTutorial();

    /// Whether a tap will hide the overlay.
    bool WaitingUserInput() const { return _waitingUserInput; }

private:
    bool _waitingUserInput = false;
};
