#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/object_pool.h"
#include "platform/core/object_template.h"
#include "platform/core/routine.h"
#include "shared/signal.h"

namespace platform {
class Collider;
class SceneObject;
}  // namespace platform

class ParticleController;

/// On a wall trigger beside the track. A character or prop that touches it vanishes: a
/// disappearing effect plays where it touched, `onHitWall` is raised and the item retires
/// (Item::Retire: idle for the next layout). The score does not change.
class WallDetection : public platform::Component {
public:
    /// Seconds the disappearing effect lives.
    static constexpr float kEffectSeconds = 2.0f;
    /// Effects made before play: more hits than this within kEffectSeconds build another.
    /// The densest shipped stretch (the finale's sliding rows) knocks 15 off one wall in that
    /// time; the allocation test plays every shipped level and names one that needs more.
    static constexpr std::size_t kPrewarmedEffects = 24;

    /// The disappearing effect; its root (or a descendant) carries a ParticleController.
    platform::TemplateRef fxDisappear;
    Signal* onHitWall = nullptr;

    void OnStart() override;
    void OnTriggerEntered(platform::Collider& other) override;
    void OnDestroy() override;

private:
    platform::Routine DestroyParticle(platform::Ref<platform::SceneObject> effect,
                                      platform::Ref<ParticleController> particles);
    // The effect's particle controller, found on its first use and kept.
    ParticleController* ParticlesOf(platform::SceneObject& effect);

    // The effects are reused: a hit in a steady frame takes one rather than building it.
    platform::ObjectPool effects_;
    struct EffectParticles {
        platform::Ref<platform::SceneObject> effect;
        platform::Ref<ParticleController> particles;
    };
    std::vector<EffectParticles> particles_;
};
