#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

class PauseBehaviour;

/// The pause menu's card: opening shows it and pauses the game, closing hides it and resumes.
class PauseMenuPanel : public platform::Component {
public:
    // All required.
    platform::Ref<platform::SceneObject> menu;
    platform::Ref<PauseBehaviour> pauser;

    platform::RequiredReferences Required() const override;

    void Open();
    void Close();
};
