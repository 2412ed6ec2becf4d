/*
 * Starts the target system only when it is idle, so repeated calls don't call Play on a running
 * one.
 */
#include "effects/particle_system_helper.h"

#include "platform/core/scene_object.h"
#include "platform/render/particle_system.h"

void ParticleSystemHelper::OnValidate() {
    // A valid target set earlier is kept.
    if (!particleSystemTarget.IsValid())
        particleSystemTarget = GetObject().GetComponent<platform::ParticleSystem>();
}

void ParticleSystemHelper::PlayIfNotPlaying() {
    platform::ParticleSystem* target = particleSystemTarget.Get();
    if (target && !target->IsPlaying()) target->Play();
}
