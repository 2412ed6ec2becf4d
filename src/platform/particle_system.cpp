/*
 * Playback here only flips a flag and Clear zeroes the live count; updating, emitting and
 * simulating do nothing.
 */
#include "platform/particle_system.h"

namespace platform {

void ParticleSystem::EmissionModule::SetBurst(int index, const ParticleBurst& burst) {
    if (index < 0) return;
    // Index 2 on an empty list makes three bursts, 0 and 1 default-valued.
    if (static_cast<std::size_t>(index) >= bursts.size()) bursts.resize(index + 1);
    bursts[index] = burst;
}

void ParticleSystem::OnCreate() {}
void ParticleSystem::OnUpdate() {}
void ParticleSystem::Play(bool) {
    playing_ = true;
}
void ParticleSystem::Stop(bool) {
    playing_ = false;
}
void ParticleSystem::Clear(bool) {
    liveCount_ = 0;
}
void ParticleSystem::Emit(int) {}
void ParticleSystem::Simulate(float) {}

}  // namespace platform
