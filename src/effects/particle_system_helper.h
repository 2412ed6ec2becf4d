#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class ParticleSystem;
}

/// Plays a particle system unless it is already playing. Tolerates an empty target (then it does
/// nothing), which makes it safe to bind to events that fire often.
class ParticleSystemHelper : public platform::Component {
public:
    /// The editing moment: the authoring tools (or a template recipe) call it after setting
    /// values; an empty target then takes the particle system on this scene object. The running
    /// game never fills the target on its own.
    void OnValidate();

    void PlayIfNotPlaying();

    platform::ParticleSystem* Target() const { return particleSystemTarget.Get(); }

private:
    platform::Ref<platform::ParticleSystem> particleSystemTarget;
};
