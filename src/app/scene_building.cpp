#include "app/scene_building.h"

#include "platform/box_collider.h"
#include "platform/particle_system.h"
#include "platform/scene.h"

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
    particles.main.duration = 1.0f;
    particles.main.startLifetime = 0.8f;
    particles.main.startSpeed = speed;
    particles.main.startSize = 0.25f;
    particles.main.startColor = color;
    particles.main.maxParticles = count;
    particles.emission.rateOverTime = 0.0f;
    particles.emission.bursts = {platform::ParticleBurst{0.0f, count, 1, 0.01f}};
    return particles;
}

}  // namespace app
