#include "gameplay/tutorial_controller.h"

#include "platform/devices/input.h"
#include "platform/ui/ui_system.h"
#include "platform/world.h"

void TutorialController::ShowTutorial() {
    showTutorialEvent->Raise();
    _waitingUserInput = true;
}

void TutorialController::OnUpdate() {
    platform::World& world = GetWorld();
    const platform::Input& input = world.GetInput();
    if (!_waitingUserInput || !input.GetMouseButtonDown(0)) return;
    // Only a button keeps the tap for itself; a picture that takes the pointer (the coolness
    // bar) is part of the screen the player taps to go on.
    if (world.Ui().HitTest(world, input.MousePosition())) return;
    HideTutorial();
}

void TutorialController::HideTutorial() {
    if (!_waitingUserInput) return;
    // Cleared before raising, so a hide listener that shows the tutorial again is kept.
    _waitingUserInput = false;
    hideTutorialEvent->Raise();
}
