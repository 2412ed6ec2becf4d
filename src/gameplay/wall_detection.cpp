#include "gameplay/wall_detection.h"

#include <array>

#include "effects/particle_controller.h"
#include "gameplay/door_detection.h"
#include "level_content/item.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"

void WallDetection::OnStart() {
    // One entry for each effect there will be, so that noting one in play does not allocate.
    particles_.reserve(kPrewarmedEffects);
    if (fxDisappear) effects_.Reserve(GetScene(), *fxDisappear, kPrewarmedEffects);
    // And a routine frame for each (the wait that gives an effect back): made now and handed
    // back to the routine pool unstarted, so that a hit in play takes one from there.
    std::array<platform::Routine, kPrewarmedEffects> frames;
    for (platform::Routine& frame : frames) frame = DestroyParticle({}, {});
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
        ParticleController* particles = ParticlesOf(effect);
        if (particles) particles->PlayParticles();
        // Back to the pool when it has played; the wall's destruction takes the pool's effects
        // with it.
        StartRoutine(DestroyParticle(effect, particles));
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

ParticleController* WallDetection::ParticlesOf(platform::SceneObject& effect) {
    for (const EffectParticles& known : particles_)
        if (known.effect.Get() == &effect) return known.particles.Get();
    // An effect not used before. Entries of effects gone are dropped here.
    std::erase_if(particles_, [](const EffectParticles& known) { return !known.effect; });
    // On the root as a rule; a walk of the effect only for one that keeps it below.
    ParticleController* found = effect.GetComponent<ParticleController>();
    if (!found) found = effect.GetComponentInChildren<ParticleController>(true);
    particles_.push_back({effect, found});
    return found;
}

platform::Routine WallDetection::DestroyParticle(platform::Ref<platform::SceneObject> effect,
                                                 platform::Ref<ParticleController> particles) {
    co_await platform::WaitSeconds{kEffectSeconds};
    if (platform::SceneObject* object = effect.Get()) {
        if (ParticleController* controller = particles.Get()) controller->StopParticle();
        effects_.Give(*object);
    }
}
