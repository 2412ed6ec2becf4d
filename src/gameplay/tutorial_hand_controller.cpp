#include "gameplay/tutorial_hand_controller.h"

#include "platform/graphic.h"
#include "platform/image.h"
#include "platform/scene_object.h"
#include "platform/world.h"

namespace {

// Tweens a picture's or a label's opacity; ends silently when the element is destroyed.
platform::Tween FadeOpacity(platform::Component& owner, platform::Graphic& graphic, float to,
                            float duration) {
    const platform::Ref<platform::Graphic> target(graphic);
    return owner.GetWorld().Tweens().To(
        owner,
        [target] {
            const platform::Graphic* g = target.Get();
            return g ? g->Opacity() : 0.0f;
        },
        [target](float alpha) {
            if (platform::Graphic* g = target.Get()) g->SetOpacity(alpha);
        },
        to, duration);
}

}  // namespace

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
    fade_ = FadeOpacity(*this, *hand, opacity, kFadeSeconds);
}
