#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "shared/shared_variable.h"

namespace Varnock::VUI::Shared {

/// An on/off button (the sound or the vibration switch of the pause menu): flips a SharedBool
/// and shows one of two pictures for its value. Needs an Image and a Button on its own object.
class ToggleButtonBehaviour : public platform::Component {
public:
    /// Designer-set: shown while toggleVariable is true.
    std::shared_ptr<const platform::Sprite> onSprite;
    /// Designer-set: shown while toggleVariable is false.
    std::shared_ptr<const platform::Sprite> offSprite;
    /// Designer-set: shown while the button is held down.
    std::shared_ptr<const platform::Sprite> pressedSprite;
    /// Designer-set: the switch that the button flips.
    SharedBool* toggleVariable = nullptr;
    /// Found on the own object on the first frame.
    platform::Ref<platform::Image> image;
    platform::Ref<platform::Button> button;

    /// Finds image and button, makes the button swap sprites (pressed: pressedSprite) and
    /// shows the picture of the current value.
    void OnStart() override;

    /// Flips toggleVariable; the picture follows only with UpdateSprite.
    void Toggle();
    /// Shows onSprite or offSprite for the switch's value (nothing before the first frame,
    /// which shows it anyway).
    void UpdateSprite();
};

}  // namespace Varnock::VUI::Shared
