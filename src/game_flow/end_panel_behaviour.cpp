/*
 * Waits in a routine, then raises one of two signals by the level's outcome. ShowPanel starts such
 * a routine and CancelPanel stops those still waiting.
 */
#include "game_flow/end_panel_behaviour.h"

#include "platform/core/log.h"
#include "platform/world.h"

platform::RequiredReferences EndPanelBehaviour::Required() const {
    using platform::Require;
    return {Require("delayToShowEndPanel", delayToShowEndPanel)};
}

void EndPanelBehaviour::ShowPanel() {
    StartRoutine(ActivateDelay());
}

void EndPanelBehaviour::CancelPanel() {
    StopAllRoutines();
}

platform::Routine EndPanelBehaviour::ActivateDelay() {
    co_await platform::WaitSeconds{delayToShowEndPanel->Value()};

    // Decided only after the wait, so a change of the flag during the delay still counts.
    bool won;
    if (gameState) {
        won = gameState->Value();
    } else {
        platform::log::Error(kMissingGameStateMessage);
        won = GetWorld().GetRandom().Range(0, 2) == 1;
    }
    Signal* screen = won ? OnActivateWinScreen : OnActivateLoseScreen;
    if (screen) screen->Raise();
}
