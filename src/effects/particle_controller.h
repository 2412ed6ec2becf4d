#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class ParticleSystem;
}

/// A handle that plays and stops one particle system (with its child systems) from a signal or
/// a callback list. The wall's disappearing effect is played through one.
class ParticleController : public platform::Component {
public:
    /// The system to drive. Required.
    platform::Ref<platform::ParticleSystem> particles;

    void PlayParticles();
    /// Stops emitting; live particles finish their lives.
    void StopParticle();
};
