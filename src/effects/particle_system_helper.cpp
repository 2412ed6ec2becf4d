/*
 * Starts the target only when it is idle, so repeated calls never restart a running effect;
 * OnValidate fills just an invalid target.
 */
#include "effects/particle_system_helper.h"

#include "platform/particle_system.h"
#include "platform/scene_object.h"

void ParticleSystemHelper::OnValidate() {
    if (!particleSystemTarget.IsValid())
        particleSystemTarget = GetObject().GetComponent<platform::ParticleSystem>();
}

void ParticleSystemHelper::PlayIfNotPlaying() {
    platform::ParticleSystem* target = particleSystemTarget.Get();
    if (target && !target->IsPlaying()) target->Play();
}
