#include "ui/toggle_button_behaviour.h"

#include "platform/core/scene_object.h"

namespace Varnock::VUI::Shared {

void ToggleButtonBehaviour::OnStart() {
    image = GetObject().GetComponent<platform::Image>();
    button = GetObject().GetComponent<platform::Button>();
    button->transition = platform::ButtonTransition::SpriteSwap;
    platform::SpriteState sprites = button->GetSpriteState();
    sprites.pressedSprite = pressedSprite;
    button->SetSpriteState(sprites);
    UpdateSprite();
}

void ToggleButtonBehaviour::Toggle() {
    toggleVariable->SetValue(!toggleVariable->Value());
}

void ToggleButtonBehaviour::UpdateSprite() {
    // A switch written before this button's first frame (the pause manager loading the
    // preferences) arrives here before the image is known; the first frame shows it then.
    platform::Image* picture = image.Get();
    if (!picture) return;
    picture->sprite = toggleVariable->Value() ? onSprite : offSprite;
}

}  // namespace Varnock::VUI::Shared
