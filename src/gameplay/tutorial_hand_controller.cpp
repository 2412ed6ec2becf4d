/*
 * Picks a character by comparing z positions with the door's, gives it to the positioner as its
 * target and fades the hand's image. The choice is made once in each SetHandPosition call, so
 * nothing here picks another character as the door moves on.
 */
#include "gameplay/tutorial_hand_controller.h"

#include "platform/core/scene_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/world.h"

void TutorialHandController::SetHandPosition() {
    platform::Transform* character = NextCharacter();
    if (!character) return;
    uiScreen->SetTargetTransform(*character);
    FadeTo(1.0f);
}

platform::Transform* TutorialHandController::NextCharacter() const {
    platform::Transform* parent = characterParent.Get();
    if (!parent) return nullptr;
    const platform::Transform* doorTransform = door.Get();
    platform::Transform* nearest = nullptr;
    for (int i = 0; i < parent->ChildCount(); ++i) {
        platform::Transform& item = parent->GetChild(i);
        const platform::SceneObject& object = item.GetObject();
        if (!object.ActiveInHierarchy() || !object.CompareTag(kCharacterTag)) continue;
        if (!doorTransform) return &item;
        const float z = item.Position().z;
        // Both comparisons are strict: a character level with the door counts as passed, and of
        // two at equal z the earlier child wins. With the door at 10 and characters at 8, 14 and
        // 12, this picks 12.
        if (z > doorTransform->Position().z && (!nearest || z < nearest->Position().z))
            nearest = &item;
    }
    return nearest;
}

void TutorialHandController::HideHand() {
    FadeTo(0.0f);
}

void TutorialHandController::FadeTo(float opacity) {
    platform::Image* hand = GetObject().GetComponent<platform::Image>();
    if (!hand) return;
    // A fade in and a fade out started close together must not fight over the opacity: the
    // later one wins.
    fade_.Kill();
    fade_ = platform::TweenOpacity(*this, *hand, opacity, kFadeSeconds);
}
