/*
 * Passes play and stop on to the referenced particle system, and does nothing when the reference
 * is empty.
 */
#include "effects/particle_controller.h"

#include "platform/render/particle_system.h"

void ParticleController::PlayParticles() {
    if (platform::ParticleSystem* system = particles.Get()) system->Play();
}

void ParticleController::StopParticle() {
    if (platform::ParticleSystem* system = particles.Get()) system->Stop();
}
