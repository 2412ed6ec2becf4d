/*
 * Builds scene objects out of components and plain values, and hands each one back by reference so
 * that the caller can adjust what the helper left at its default. Child makes the bare object,
 * Element gives it a rectangle, and Label and CaptionButton stack text and pictures on top of
 * that. The helpers here keep no state between calls.
 */
#include "app/scene_building.h"

#include "app/procedural_assets.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/render/particle_system.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"

namespace app {

platform::SceneObject& Child(platform::SceneObject& parent, const char* name) {
    return parent.GetScene().CreateObject(name, &parent.GetTransform());
}

platform::BoxCollider& AddTrigger(platform::SceneObject& object, glm::vec3 size, glm::vec3 center) {
    auto& collider = object.AddComponent<platform::BoxCollider>();
    collider.isTrigger = true;
    collider.size = size;
    collider.center = center;
    return collider;
}

platform::ParticleSystem& AddBurst(platform::SceneObject& object, int count, glm::vec4 color,
                                   float speed) {
    auto& particles = object.AddComponent<platform::ParticleSystem>();
    particles.main.playOnAwake = false;
    particles.main.looping = false;
    // At 0.8 s of life, particles born at the start are gone before this one second is over.
    particles.main.duration = 1.0f;
    particles.main.startLifetime = 0.8f;
    particles.main.startSpeed = speed;
    particles.main.startSize = 0.25f;
    particles.main.startColor = color;
    particles.main.maxParticles = count;
    // With no steady rate, the burst below is the only source of particles.
    particles.emission.rateOverTime = 0.0f;
    particles.emission.bursts = {platform::ParticleBurst{0.0f, count, 1, 0.01f}};
    return particles;
}

}  // namespace app

namespace app {

platform::SceneObject& Element(platform::SceneObject& parent, const char* name,
                               const Placement& place) {
    platform::SceneObject& object = Child(parent, name);
    auto& rect = object.AddComponent<platform::RectTransform>();
    // Equal anchors pin the element to one point of its parent, so sizeDelta is its whole size:
    // 100 stays 100 however wide the parent is.
    rect.anchorMin = rect.anchorMax = place.anchor;
    rect.pivot = place.pivot;
    rect.anchoredPosition = place.position;
    rect.sizeDelta = place.size;
    return object;
}

platform::SceneObject& KeepInSafeArea(platform::SceneObject& element) {
    // The element must already carry a RectTransform, as one from Element does; a bare Child has
    // none.
    element.GetComponent<platform::RectTransform>()->fitsSafeArea = true;
    return element;
}

platform::Image& Picture(platform::SceneObject& object,
                         std::shared_ptr<const platform::Sprite> sprite, bool takesPointer) {
    auto& image = object.AddComponent<platform::Image>();
    image.sprite = std::move(sprite);
    image.raycastTarget = takesPointer;
    return image;
}

platform::TextLabel& Label(platform::SceneObject& parent, const char* name, const Placement& place,
                           std::string text, float fontSize, glm::vec4 color) {
    auto& label = Element(parent, name, place).AddComponent<platform::TextLabel>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.raycastTarget = false;
    return label;
}

platform::Button& CaptionButton(platform::SceneObject& parent, const char* name,
                                const Placement& place, const char* caption) {
    platform::SceneObject& object = Element(parent, name, place);
    // Picture takes the pointer by default, which makes this image the part of the button that
    // taps hit.
    Picture(object, IconSprite(Icon::Button));
    auto& button = object.AddComponent<platform::Button>();
    button.transition = platform::ButtonTransition::SpriteSwap;
    button.spriteState.pressedSprite = IconSprite(Icon::ButtonPressed);
    // Centred with the button's own size, the caption's box covers the whole picture; taps still
    // reach it because Label turns raycastTarget off.
    Label(object, "Caption", {{0.5f, 0.5f}, {0.0f, 0.0f}, place.size}, caption, 40.0f);
    return button;
}

}  // namespace app
