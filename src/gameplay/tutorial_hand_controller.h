#pragma once

#include "gameplay/ui_screen_from_world_target.h"
#include "platform/animation/tween_service.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

/// The tutorial's pointing hand (on the hand's image): points it at the next character on the
/// track and fades it in and out.
class TutorialHandController : public platform::Component {
public:
    // Designer-set.
    /// The hand's positioner. Required.
    platform::Ref<UIScreenFromWorldTarget> uiScreen;
    /// The items on the track; the hand points at one of its children tagged "Character".
    /// Required.
    platform::Ref<platform::Transform> characterParent;
    /// The door: the hand points at the nearest character ahead of it. Without it, at the
    /// first character under characterParent.
    platform::Ref<platform::Transform> door;
    /// Not read: the door's position chooses the character.
    int characterIndex = 0;

    /// Follows the nearest active character ahead of the door (the ones it has passed stay on
    /// the track behind it) and fades the hand in over 0.25 s; with none ahead there is
    /// nothing to point at and the hand stays as it is.
    void SetHandPosition();
    /// The character SetHandPosition points at, or nullptr.
    platform::Transform* NextCharacter() const;
    /// Fades the hand out over 0.25 s.
    void HideHand();

    static constexpr float kFadeSeconds = 0.25f;
    static constexpr const char* kCharacterTag = "Character";

private:
    void FadeTo(float opacity);
    platform::Tween fade_;
};
