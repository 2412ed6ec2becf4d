/*
 * Moves, ages and emits particles in a pool whose first liveCount_ entries are the live ones. Each
 * frame OnUpdate passes the game-time step to Simulate, which first advances or removes the
 * existing particles and then has RunEmission work out how many new ones fall due. EmitOne fills
 * the next free entry, both for these and for direct Emit calls. Play, Stop and Clear act on the
 * object's systems and, if asked, on those of its subtree. EnsurePool must have sized the pool
 * before anything can be emitted.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_world.h"
#include "platform/render/draw_registry.h"
#include "platform/world.h"

namespace platform {

namespace {

float Draw(Random& random, const ParticleRange& range) {
    // Equal ends take no number from the random source.
    return range.min == range.max ? range.min : random.Range(range.min, range.max);
}

glm::vec3 RandomDirection(Random& random) {
    // A uniform height with a uniform angle around the axis spreads directions evenly over the
    // sphere; two uniform angles would crowd them at the poles.
    const float z = random.Range(-1.0f, 1.0f);
    const float angle = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {ring * std::cos(angle), ring * std::sin(angle), z};
}

// Calls `visit` for the systems on `object`, and with `withChildren` on its whole subtree
// (inactive parts too), depth-first in child order, in place: no list is made.
template <class Visit>
void ForEachSystem(const SceneObject& object, bool withChildren, Visit&& visit) {
    for (const auto& component : object.Components())
        if (component->IsAlive())
            if (component->Kind() == ComponentKind::ParticleSystem)
                visit(static_cast<ParticleSystem&>(*component));
    if (!withChildren) return;
    for (const Transform* child : object.GetTransform().Children())
        ForEachSystem(child->GetObject(), true, visit);
}

}  // namespace

void ParticleSystem::EmissionModule::SetBurst(int index, const ParticleBurst& burst) {
    if (index < 0) return;
    // Index 2 on an empty list makes three entries, with default bursts at 0 and 1.
    if (static_cast<std::size_t>(index) >= bursts.size()) bursts.resize(index + 1);
    bursts[index] = burst;
}

void ParticleSystem::OnCreate() {
    EnsurePool();
    if (main.playOnAwake) PlaySelf();
}

void ParticleSystem::OnEnable() {
    GetWorld().Draws().Add(*this);
}

void ParticleSystem::OnDisable() {
    GetWorld().Draws().Remove(*this);
}

void ParticleSystem::OnUpdate() {
    Simulate(GetWorld().GetTime().deltaTime);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(GetObject(), withChildren, [](ParticleSystem& system) { system.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEachSystem(GetObject(), withChildren, [](ParticleSystem& system) { system.StopSelf(); });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(GetObject(), withChildren, [](ParticleSystem& system) { system.ClearSelf(); });
}

void ParticleSystem::PlaySelf() {
    // A system whose cycle is over while particles still live is playing but not emitting, so it
    // does not return here: it starts a new cycle and keeps those particles.
    if (playing_ && emitting_) return;
    EnsurePool();
    playing_ = true;
    emitting_ = true;
    time_ = 0.0f;
    rateCarry_ = 0.0f;
}

// Simulate moves live particles whatever playing_ says, so they go on until their lifetimes end.
void ParticleSystem::StopSelf() {
    playing_ = false;
    emitting_ = false;
}

void ParticleSystem::ClearSelf() {
    liveCount_ = 0;
}

void ParticleSystem::EnsurePool() {
    const std::size_t size = static_cast<std::size_t>(std::max(main.maxParticles, 0));
    if (pool_.size() != size) pool_.resize(size);
    // Shrinking the pool discards the entries beyond its new size, so the count has to follow. A
    // changed main.maxParticles takes effect through this method, which Simulate does not call.
    liveCount_ = std::min(liveCount_, size);
}

void ParticleSystem::Emit(int count) {
    EnsurePool();
    Random& random = GetWorld().GetRandom();
    for (int i = 0; i < count && liveCount_ < pool_.size(); ++i) EmitOne(random);
}

// Needs a free pool entry; both callers compare liveCount_ with the pool size first.
void ParticleSystem::EmitOne(Random& random) {
    glm::vec3 position(0.0f);
    glm::vec3 direction(0.0f, 0.0f, 1.0f);
    if (shape.enabled) {
        switch (shape.shapeType) {
            case ParticleShape::Sphere:
                direction = RandomDirection(random);
                // The cube root fills the volume evenly: a draw of 0.125 gives half the radius,
                // which encloses an eighth of the sphere.
                position = direction * (shape.radius * std::cbrt(random.Value()));
                break;
            case ParticleShape::Box:
                position = {random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f),
                            random.Range(-0.5f, 0.5f)};
                break;
            case ParticleShape::Cone: {
                // A point on the base disc; the direction opens out with the distance from the
                // axis.
                const float reach = std::sqrt(random.Value());
                const float around = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
                const glm::vec2 spoke(std::cos(around), std::sin(around));
                position = glm::vec3(spoke * (reach * shape.radius), 0.0f);
                // With an angle of 25 and a reach of 0.5 the particle leans 12.5 degrees; at the
                // rim it leans the full 25.
                const float tilt = glm::radians(std::clamp(shape.angle, 0.0f, 90.0f)) * reach;
                direction = {spoke.x * std::sin(tilt), spoke.y * std::sin(tilt), std::cos(tilt)};
                break;
            }
        }
        const glm::quat turn = QuatFromEuler(shape.rotation);
        // Scale comes first, then rotation, then offset. The direction is only rotated, so the
        // shape's scale does not change the speed.
        position = shape.position + turn * (shape.scale * position);
        direction = turn * direction;
    }
    const float speed = Draw(random, main.startSpeed);
    glm::vec3 velocity = direction * speed;
    if (main.simulationSpace == ParticleSpace::World) {
        const Transform& transform = GetTransform();
        position = transform.TransformPoint(position);
        // Only the rotation is applied, so a scaled object does not speed up its particles.
        velocity = transform.Rotation() * velocity;
    }
    Particle& particle = pool_[liveCount_++];
    particle.position = position;
    particle.velocity = velocity;
    particle.age = 0.0f;
    // The lower limit keeps age / lifetime in Simulate from dividing by zero.
    particle.lifetime = std::max(Draw(random, main.startLifetime), 1e-4f);
    particle.startSize = Draw(random, main.startSize);
    particle.startColor = main.startColor;
    // Particles emitted by Simulate are first stepped in the next call, so the starting
    // multipliers must already be applied for drawing before then.
    particle.size = particle.startSize * (sizeOverLifetime.enabled ? sizeOverLifetime.start : 1.0f);
    particle.color = particle.startColor *
                     (colorOverLifetime.enabled ? colorOverLifetime.start : glm::vec4(1.0f));
}

void ParticleSystem::RunEmission(float from, float to, Random& random) {
    if (!emission.enabled || to <= from) return;
    int count = 0;
    // At 10 per second and steps of 0.016 s the carry grows by 0.16; the seventh step reaches
    // 1.12, emits one particle and keeps 0.12. Without the carry such short steps would never
    // emit.
    rateCarry_ += std::max(emission.rateOverTime, 0.0f) * (to - from);
    const float whole = std::floor(rateCarry_);
    rateCarry_ -= whole;
    count += static_cast<int>(whole);
    for (const ParticleBurst& burst : emission.bursts) {
        if (burst.count <= 0) continue;
        if (burst.repeatInterval <= 0.0f || burst.cycles == 1) {
            // The window includes its start but not its end, so a burst on the border of two steps
            // fires once.
            if (burst.time >= from && burst.time < to) count += burst.count;
            continue;
        }
        // The repeats k = 0, 1, ... at time + k * interval that fall in [from, to).
        const float interval = burst.repeatInterval;
        // For time 1, interval 0.5 and window [1.9, 2.1), 0.9 / 0.5 rounds up to k = 2, which
        // fires at 2.0; k = 3 at 2.5 ends the loop.
        long first = static_cast<long>(std::ceil((from - burst.time) / interval));
        first = std::max(first, 0L);
        for (long k = first;; ++k) {
            if (burst.cycles > 0 && k >= burst.cycles) break;
            const float at = burst.time + static_cast<float>(k) * interval;
            if (at >= to) break;
            if (at >= from) count += burst.count;
        }
    }
    // Particles that do not fit in the pool are dropped, not carried to a later step.
    for (int i = 0; i < count && liveCount_ < pool_.size(); ++i) EmitOne(random);
}

void ParticleSystem::Simulate(float deltaTime) {
    if (deltaTime <= 0.0f) return;
    const glm::vec3 pull = GetWorld().Physics().gravity * main.gravityModifier;
    for (std::size_t i = 0; i < liveCount_;) {
        Particle& particle = pool_[i];
        particle.age += deltaTime;
        if (particle.age >= particle.lifetime) {
            // The last live particle fills the gap, and i stays put so that this one is stepped
            // too. Pool order is therefore not age order.
            particle = pool_[--liveCount_];
            continue;
        }
        particle.velocity += pull * deltaTime;
        particle.position += particle.velocity * deltaTime;
        const float life = particle.age / particle.lifetime;
        if (sizeOverLifetime.enabled)
            particle.size =
                particle.startSize *
                (sizeOverLifetime.start + (sizeOverLifetime.end - sizeOverLifetime.start) * life);
        if (colorOverLifetime.enabled)
            particle.color = particle.startColor *
                             glm::mix(colorOverLifetime.start, colorOverLifetime.end, life);
        ++i;
    }

    if (emitting_) {
        Random& random = GetWorld().GetRandom();
        // A cycle of zero length would keep the loop below from using up the step.
        const float duration = std::max(main.duration, 1e-3f);
        float from = time_;
        float left = deltaTime;
        // Emission over [from, from + left), split where a cycle ends.
        while (emitting_) {
            // With a duration of 5, a time of 4.9 and a step of 0.3, a looping system emits over
            // [4.9, 5), then over [0, 0.2), and ends at 0.2.
            const float end = from + left;
            if (end < duration) {
                RunEmission(from, end, random);
                from = end;
                break;
            }
            RunEmission(from, duration, random);
            left = end - duration;
            if (!main.looping) {
                emitting_ = false;
                from = duration;
            } else {
                from = 0.0f;
                if (left <= 0.0f) break;
            }
        }
        time_ = from;
    }
    // A system that does not loop stops playing once its cycle is over and it is empty.
    if (playing_ && !emitting_ && liveCount_ == 0) playing_ = false;
}

}  // namespace platform
