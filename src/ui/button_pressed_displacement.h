#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace Varnock {

/// Shifts a button's label while the button is held down, so it looks pressed in. Bind Down to
/// the button's pointer-down and Up to its pointer-up; needs a Button on the own object.
class ButtonPressedDisplacement : public platform::Component {
public:
    /// Canvas units added to the label's x while pressed.
    int offsetX = 0;
    /// Canvas units taken off the label's y while pressed.
    int offsetY = 4;
    /// Designer-set, required: the label to shift.
    platform::Ref<platform::RectTransform> textRect;

    /// Finds the button and takes the label's resting position.
    void OnStart() override;
    /// While the button's own interactable flag is set: shifts the label from its rest.
    void Down();
    /// While the flag is set: puts the label back to its rest.
    void Up();

private:
    glm::vec3 pos{0.0f};
    platform::Ref<platform::Button> button;
};

}  // namespace Varnock
