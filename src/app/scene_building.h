#pragma once

#include <glm/glm.hpp>

namespace platform {
class BoxCollider;
class ParticleSystem;
class SceneObject;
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

}  // namespace app
