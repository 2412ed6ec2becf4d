#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace platform {
class BoxCollider;
class Button;
class Image;
class ParticleSystem;
class SceneObject;
struct Sprite;
class TextLabel;
}  // namespace platform

// Small helpers the composition root builds the scene with.
namespace app {

/// A new empty child of `parent`.
platform::SceneObject& Child(platform::SceneObject& parent, const char* name);

/// A box trigger on `object`, in the object's own space.
platform::BoxCollider& AddTrigger(platform::SceneObject& object, glm::vec3 size,
                                  glm::vec3 center = {});

/// A one-shot burst of `count` particles that waits to be played.
platform::ParticleSystem& AddBurst(platform::SceneObject& object, int count, glm::vec4 color,
                                   float speed);

/// Where a user-interface element sits on its canvas, in units of the 540 x 960 reference
/// screen.
struct Placement {
    glm::vec2 anchor{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
    glm::vec2 pivot{0.5f};
};

/// A user-interface element under `parent`.
platform::SceneObject& Element(platform::SceneObject& parent, const char* name,
                               const Placement& place);
/// Lays an element directly under a canvas out in the screen's safe area (clear of a notch or
/// a home bar); returns it.
platform::SceneObject& KeepInSafeArea(platform::SceneObject& element);
/// A picture on `object`; `takesPointer` makes it a target of taps.
platform::Image& Picture(platform::SceneObject& object,
                         std::shared_ptr<const platform::Sprite> sprite, bool takesPointer = true);
/// A text element under `parent` that taps pass through.
platform::TextLabel& Label(platform::SceneObject& parent, const char* name, const Placement& place,
                           std::string text, float fontSize, glm::vec4 color = glm::vec4(1.0f));
/// A wide button with a caption; it swaps to its pressed picture while held.
platform::Button& CaptionButton(platform::SceneObject& parent, const char* name,
                                const Placement& place, const char* caption);

}  // namespace app
