/*
 * Shows the win or the lose card and, on closing, hides both and hands control to the game
 * manager.
 */
#include "game_flow/result_panels.h"

#include "effects/feedback_cue.h"
#include "game_flow/game_manager.h"
#include "platform/core/scene_object.h"

platform::RequiredReferences ResultPanels::Required() const {
    return {platform::Require("winPanel", winPanel), platform::Require("losePanel", losePanel),
            platform::Require("gameManager", gameManager)};
}

void ResultPanels::ShowWin() {
    winPanel->SetActive(true);
}

void ResultPanels::ShowLose() {
    losePanel->SetActive(true);
}

void ResultPanels::Close() {
    // Both are hidden, so Close needs no record of which one was showing.
    winPanel->SetActive(false);
    losePanel->SetActive(false);
    gameManager->OnHideEndGamePanel();
}

void ResultPanels::PlayStarCue(int index) {
    // Indices such as -1 or 3 are ignored.
    if (index < 0 || index >= static_cast<int>(starCues.size())) return;
    if (FeedbackCue* cue = starCues[static_cast<std::size_t>(index)].Get()) cue->Play();
}
