#pragma once

#include "platform/component.h"
#include "shared/signal.h"

/// Shows the tutorial overlay on request and hides it at the player's next tap.
class TutorialController : public platform::Component {
public:
    // Designer-set, required.
    Signal* showTutorialEvent = nullptr;
    Signal* hideTutorialEvent = nullptr;

    /// Raises showTutorialEvent; the next tap raises hideTutorialEvent.
    void ShowTutorial();
    /// A tap (the primary pointer went down this frame) while waiting hides the overlay.
    void OnUpdate() override;

    /// Whether a tap will hide the overlay.
    bool WaitingUserInput() const { return _waitingUserInput; }

private:
    bool _waitingUserInput = false;
};
