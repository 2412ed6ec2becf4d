/*
 * Applies one stored flag to a list of elements: Toggle and SetState change it, and Apply carries
 * it out by activation or, for the component's own object, by colour.
 */
#include "ui/toggle_hide_ui.h"

#include <glm/glm.hpp>

#include "platform/core/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"

void ToggleHideUI::Toggle() {
    state = !state;
    Apply();
}

void ToggleHideUI::SetState(bool isHidden) {
    state = isHidden;
    Apply();
}

void ToggleHideUI::Apply() {
    static constexpr glm::vec4 kTransparent{0.0f, 0.0f, 0.0f, 0.0f};
    for (const auto& element : images) {
        platform::SceneObject* item = element.Get();
        if (!item) continue;
        if (item != &GetObject()) {
            _Toggle(*item);
            continue;
        }
        // Showing writes fixed colours, opaque white here and black for the text, so earlier tints
        // are not restored.
        if (auto* picture = item->GetComponent<platform::Image>())
            picture->color = state ? glm::vec4(1.0f) : kTransparent;
        if (auto* text = item->GetComponentInChildren<platform::TextLabel>())
            text->color = state ? glm::vec4(0.0f, 0.0f, 0.0f, 1.0f) : kTransparent;
    }
}

// Children that were inactive on their own also become active when `state` is true.
void ToggleHideUI::_Toggle(platform::SceneObject& item) {
    item.SetActive(state);
    for (platform::Transform* child : item.GetTransform().Children()) _Toggle(child->GetObject());
}
