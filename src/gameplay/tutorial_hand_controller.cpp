#include "gameplay/tutorial_hand_controller.h"

#include "platform/graphic.h"
#include "platform/image.h"
#include "platform/scene_object.h"
#include "platform/world.h"

void TutorialHandController::SetHandPosition() {
    platform::Transform& parent = *characterParent;
    if (parent.ChildCount() == 0) return;
    uiScreen->SetTargetTransform(parent.GetChild(0));
    FadeTo(1.0f);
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
