#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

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

    platform::RequiredReferences Required() const override;

    void ShowWin();
    void ShowLose();
    void Close();
};
