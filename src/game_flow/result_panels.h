#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

#include <array>

class FeedbackCue;
class GameManager;

/// The win and the lose card of the result screen: each shows when its screen is activated,
/// and closing the result (a continue button) hides both and tells the game manager, which asks
/// for the next level or the same one again.
class ResultPanels : public platform::Component {
public:
    // All required.
    platform::Ref<platform::SceneObject> winPanel;
    platform::Ref<platform::SceneObject> losePanel;
    platform::Ref<GameManager> gameManager;
    /// One cue per star of a card, played as the star lights (optional).
    std::array<platform::Ref<FeedbackCue>, 3> starCues;

    platform::RequiredReferences Required() const override;

    /// Star `index` (0 .. 2) of the showing card has lit.
    void PlayStarCue(int index);

    void ShowWin();
    void ShowLose();
    void Close();
};
