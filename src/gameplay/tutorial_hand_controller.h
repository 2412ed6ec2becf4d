#pragma once

#include "gameplay/ui_screen_from_world_target.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/transform.h"
#include "platform/tween_service.h"

/// The tutorial's pointing hand (on the hand's image): points it at the next character on the
/// track and fades it in and out.
class TutorialHandController : public platform::Component {
public:
    // Designer-set.
    /// The hand's positioner. Required.
    platform::Ref<UIScreenFromWorldTarget> uiScreen;
    /// Its first child is the character pointed at. Required.
    platform::Ref<platform::Transform> characterParent;
    /// Not read: the hand always goes to the first child of characterParent.
    int characterIndex = 0;

    /// Follows the first child of characterParent and fades the hand in over 0.25 s; with no
    /// child there is nothing to point at and the hand stays as it is.
    void SetHandPosition();
    /// Fades the hand out over 0.25 s.
    void HideHand();

    static constexpr float kFadeSeconds = 0.25f;

private:
    void FadeTo(float opacity);
    platform::Tween fade_;
};
