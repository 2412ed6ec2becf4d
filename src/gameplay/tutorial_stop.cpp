#include "gameplay/tutorial_stop.h"

#include <glm/glm.hpp>

#include "platform/animation/tween_service.h"
#include "platform/core/easing.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/ui/graphic.h"
#include "platform/world.h"

void TutorialStop::OnTriggerEntered(platform::Collider& other) {
    if (!other.CompareTag("Player")) return;
    // Entering again while halted (the door slides out sideways and back in) would store the
    // halted speed 0 and leave the door standing for good.
    if (stopping_) return;
    stopping_ = true;

    if (onStopBegan) onStopBegan->Raise();
    handController->SetHandPosition();
    _storedSpeed = playerMovementSpeed->Value();
    playerMovementSpeed->SetValue(0.0f);

    auto& tweens = GetWorld().Tweens();
    tweens.Scale(*this, *coolnessBar, glm::vec3(0.0f), kTweenSeconds)
        .SetEase(platform::Ease::InBack);
    platform::TweenOpacity(*this, *textHolder, 1.0f, kTweenSeconds);
    textHolder->text = text;

    const platform::Ref<TutorialStop> self(this);
    tweens.DelayedCall(*this, stopTime->Value(), [self] {
        if (TutorialStop* stop = self.Get()) stop->EndStop();
    });
}

void TutorialStop::EndStop() {
    stopping_ = false;
    playerMovementSpeed->SetValue(_storedSpeed);
    auto& tweens = GetWorld().Tweens();
    platform::Tween restore;
    if (platform::TextLabel* label = textHolder.Get())
        restore = platform::TweenOpacity(*this, *label, 0.0f, kTweenSeconds);
    if (platform::Transform* bar = coolnessBar.Get())
        restore = tweens.Scale(*this, *bar, glm::vec3(1.0f), kTweenSeconds)
                      .SetEase(platform::Ease::OutBack);
    // Both take the same time; the tween dies with this component, so `this` is alive in it.
    restoring_ = restore.IsActive();
    if (restoring_) restore.OnComplete([this] { restoring_ = false; });
    if (TutorialHandController* hand = handController.Get()) hand->HideHand();
}

void TutorialStop::OnDestroy() {
    // The delayed end and the tweens die with this component, but the speed asset and the HUD
    // outlive the level: put them back at once, also while the text is still fading out (a
    // restart right after the stop, or from a pause that froze the fade).
    if (!stopping_ && !restoring_) return;
    if (stopping_) playerMovementSpeed->SetValue(_storedSpeed);
    stopping_ = false;
    restoring_ = false;
    if (platform::TextLabel* label = textHolder.Get()) label->SetOpacity(0.0f);
    if (platform::Transform* bar = coolnessBar.Get()) bar->SetLocalScale(glm::vec3(1.0f));
    if (TutorialHandController* hand = handController.Get()) hand->HideHand();
}
