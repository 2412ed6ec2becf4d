#include "gameplay/tutorial_controller.h"

#include "platform/input.h"
#include "platform/world.h"

void TutorialController::ShowTutorial() {
    showTutorialEvent->Raise();
    _waitingUserInput = true;
}

void TutorialController::OnUpdate() {
    if (!_waitingUserInput || !GetWorld().GetInput().GetMouseButtonDown(0)) return;
    // Cleared before raising, so a hide listener that shows the tutorial again is kept.
    _waitingUserInput = false;
    hideTutorialEvent->Raise();
}
