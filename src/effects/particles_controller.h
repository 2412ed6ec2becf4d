#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class ParticleSystem;
}

/// A handle that plays, stops and clears one particle system (with its child systems). Left
/// empty, it takes the particle system on its own scene object on its first frame.
class ParticlesController : public platform::Component {
public:
    platform::Ref<platform::ParticleSystem> particle;

    void OnStart() override;

    void Play();
    /// Stops emitting; live particles finish their lives.
    void Stop();
    /// Removes every live particle at once.
    void Clear();
};
