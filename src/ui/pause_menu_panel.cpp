/*
 * Keeps the card's visibility and the game's pause state in step; both references are used
 * unchecked, so they must be set.
 */
#include "ui/pause_menu_panel.h"

#include "platform/core/scene_object.h"
#include "ui/pause_behaviour.h"

platform::RequiredReferences PauseMenuPanel::Required() const {
    return {platform::Require("menu", menu), platform::Require("pauser", pauser)};
}

void PauseMenuPanel::Open() {
    menu->SetActive(true);
    pauser->SetPauseState(true);
}

void PauseMenuPanel::Close() {
    menu->SetActive(false);
    pauser->SetPauseState(false);
}
