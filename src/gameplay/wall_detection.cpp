#include "gameplay/wall_detection.h"

#include "effects/particle_controller.h"
#include "gameplay/door_detection.h"
#include "platform/collider.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/transform.h"

void WallDetection::OnTriggerEntered(platform::Collider& other) {
    // An item already taken by the door (or by another wall) is off and walking on; the
    // end-of-track object ("EndTrack") is no item.
    platform::SceneObject* item = DoorDetection::EnteringItem(other);
    if (!item) return;
    platform::SceneObject& root = *item;

    if (fxDisappear) {
        platform::Scene& scene = GetScene();
        platform::SceneObject& effect = scene.Instantiate(*fxDisappear);
        effect.GetTransform().SetPosition(other.GetTransform().Position());
        if (auto* particles = effect.GetComponentInChildren<ParticleController>(true))
            particles->PlayParticles();
        StartRoutine(DestroyParticle(effect));
        // The routine ends with the wall (a level unloaded within the two seconds); the scene's
        // own timer then still removes the effect, which lives at the scene's root.
        scene.Destroy(effect, kEffectSeconds);
    }
    other.SetEnabled(false);
    if (onHitWall) onHitWall->Raise();
    GetScene().Destroy(root);
}

platform::Routine WallDetection::DestroyParticle(platform::Ref<platform::SceneObject> effect) {
    co_await platform::WaitSeconds{kEffectSeconds};
    if (platform::SceneObject* object = effect.Get()) GetScene().DestroyImmediate(*object);
}
