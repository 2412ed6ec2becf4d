/*
 * Passes play, stop and clear on to one particle system, and does nothing while the reference is
 * empty.
 */
#include "effects/particles_controller.h"

#include "platform/core/scene_object.h"
#include "platform/render/particle_system.h"

void ParticlesController::OnStart() {
    // An assigned system is kept. With none assigned, calls made before this point have no effect.
    if (!particle.IsValid()) particle = GetObject().GetComponent<platform::ParticleSystem>();
}

void ParticlesController::Play() {
    if (platform::ParticleSystem* system = particle.Get()) system->Play();
}

void ParticlesController::Stop() {
    if (platform::ParticleSystem* system = particle.Get()) system->Stop();
}

void ParticlesController::Clear() {
    if (platform::ParticleSystem* system = particle.Get()) system->Clear();
}
