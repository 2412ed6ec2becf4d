#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/scene_object.h"
#include "shared/shared_variable.h"
#include "shared/signal.h"

/// Announces the result screen of a decided level after a delay: once `delayToShowEndPanel`
/// seconds of game time have passed since ShowPanel, raises OnActivateWinScreen when
/// `gameState` is true at that moment, OnActivateLoseScreen otherwise. Each call announces once.
class EndPanelBehaviour : public platform::Component {
public:
    static constexpr const char* kMissingGameStateMessage =
        "EndPanelBehaviour: the gameState flag is not connected; connect it on the end game "
        "panel object. Choosing the result at random.";

    // Designer-set. The panels are what the two signals switch on; nothing here reads them.
    platform::Ref<platform::SceneObject> winPanel;
    platform::Ref<platform::SceneObject> losePanel;
    /// The outcome flag, true after a win; when missing, the result is an even random choice.
    SharedBool* gameState = nullptr;
    /// Seconds of game time between ShowPanel and the announcement (a paused clock holds it).
    ConstFloat* delayToShowEndPanel = nullptr;
    Signal* OnActivateWinScreen = nullptr;
    Signal* OnActivateLoseScreen = nullptr;
    platform::RequiredReferences Required() const override;

    /// Starts the delayed announcement and returns at once.
    void ShowPanel();
    /// Drops every announcement still waiting: a level restarted or reloaded before its
    /// result showed must not get the old result over the new run.
    void CancelPanel();

private:
    platform::Routine ActivateDelay();
};
