#include "gameplay/wall_detection.h"

#include "effects/particle_controller.h"
#include "gameplay/door_detection.h"
#include "level_content/item.h"
#include "platform/collider.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/transform.h"

void WallDetection::OnStart() {
    if (fxDisappear) effects_.Reserve(GetScene(), *fxDisappear, kPrewarmedEffects);
}

void WallDetection::OnTriggerEntered(platform::Collider& other) {
    // An item already taken by the door (or by another wall) is off and walking on; the
    // end-of-track object ("EndTrack") is no item.
    platform::SceneObject* item = DoorDetection::EnteringItem(other);
    if (!item) return;
    platform::SceneObject& root = *item;

    if (fxDisappear) {
        platform::SceneObject& effect = effects_.Take(GetScene(), *fxDisappear);
        effect.GetTransform().SetPosition(other.GetTransform().Position());
        if (auto* particles = effect.GetComponentInChildren<ParticleController>(true))
            particles->PlayParticles();
        // Back to the pool when it has played; the wall's destruction takes the pool's effects
        // with it.
        StartRoutine(DestroyParticle(effect));
    }
    other.SetEnabled(false);
    if (onHitWall) onHitWall->Raise();
    if (Item* hit = root.GetComponent<Item>())
        hit->Retire();
    else
        GetScene().Destroy(root);
}

void WallDetection::OnDestroy() {
    // An effect still playing outlives the wall by its full time at most.
    effects_.DestroyAll(GetScene(), kEffectSeconds);
}

platform::Routine WallDetection::DestroyParticle(platform::Ref<platform::SceneObject> effect) {
    co_await platform::WaitSeconds{kEffectSeconds};
    if (platform::SceneObject* object = effect.Get()) {
        if (auto* particles = object->GetComponentInChildren<ParticleController>(true))
            particles->StopParticle();
        effects_.Give(*object);
    }
}
