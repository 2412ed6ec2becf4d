#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace platform {

class DrawRegistry;

class Random;

/// A value drawn uniformly from [min, max] for each particle; a constant when they are equal.
struct ParticleRange {
    float min = 1.0f;
    float max = 1.0f;

    ParticleRange() = default;
    ParticleRange(float constant) : min(constant), max(constant) {}
    ParticleRange(float low, float high) : min(low), max(high) {}
};

/// A burst of `count` particles at `time` seconds into each play of the system, repeated
/// `cycles` times `repeatInterval` seconds apart (`cycles` 0 repeats for as long as it plays).
struct ParticleBurst {
    float time = 0.0f;
    int count = 30;
    int cycles = 1;
    float repeatInterval = 0.01f;
};

/// One live particle. Positions and velocities are in world space, or in the system's local
/// space when the system simulates locally.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec4 color{1.0f};
    float size = 1.0f;
    float age = 0.0f;
    float lifetime = 1.0f;
    glm::vec4 startColor{1.0f};
    float startSize = 1.0f;
};

enum class ParticleShape { Sphere, Box, Cone };
enum class ParticleSpace { Local, World };

/// A CPU particle emitter simulated on game time from a fixed pool of `main.maxParticles`
/// particles (no allocation while it runs). Randomness comes from the world's random source.
/// Drawn while active and enabled: it is in the world's DrawRegistry from OnEnable to OnDisable.
class ParticleSystem : public Component {
public:
    ParticleSystem() : Component(ComponentKind::ParticleSystem) {}

    struct MainModule {
        /// Seconds of one emission cycle.
        float duration = 5.0f;
        bool looping = true;
        ParticleRange startLifetime{5.0f};
        /// World units per second along the shape's emission direction.
        ParticleRange startSpeed{5.0f};
        ParticleRange startSize{1.0f};
        glm::vec4 startColor{1.0f};
        /// Multiplies the world's gravity.
        float gravityModifier = 0.0f;
        ParticleSpace simulationSpace = ParticleSpace::Local;
        /// Size of the pool; emission beyond it is dropped.
        int maxParticles = 1000;
        bool playOnAwake = true;
    };
    struct EmissionModule {
        bool enabled = true;
        /// Particles per second of playing time.
        float rateOverTime = 10.0f;
        std::vector<ParticleBurst> bursts;

        /// Replaces burst `index`, growing the list when it is that short.
        void SetBurst(int index, const ParticleBurst& burst);
        int BurstCount() const { return static_cast<int>(bursts.size()); }
    };
    struct ShapeModule {
        bool enabled = true;
        ParticleShape shapeType = ParticleShape::Cone;
        /// Sphere and cone radius (before scale).
        float radius = 1.0f;
        /// Cone half angle, degrees.
        float angle = 25.0f;
        /// Offset, Euler rotation (degrees) and scale of the shape in the system's local space.
        glm::vec3 position{0.0f};
        glm::vec3 rotation{0.0f};
        glm::vec3 scale{1.0f};
    };
    /// Size multiplier over a particle's life, from `start` at birth to `end` at death.
    struct SizeOverLifetimeModule {
        bool enabled = false;
        float start = 1.0f;
        float end = 0.0f;
    };
    /// Colour multiplier over a particle's life, from `start` at birth to `end` at death.
    struct ColorOverLifetimeModule {
        bool enabled = false;
        glm::vec4 start{1.0f};
        glm::vec4 end{1.0f, 1.0f, 1.0f, 0.0f};
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    SizeOverLifetimeModule sizeOverLifetime;
    ColorOverLifetimeModule colorOverLifetime;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    /// Starts emitting from the start of a cycle (a system that is already playing goes on).
    void Play(bool withChildren = true);
    /// Stops emitting; live particles finish their lives.
    void Stop(bool withChildren = true);
    /// Removes every live particle at once; emission goes on if playing.
    void Clear(bool withChildren = true);
    /// True from Play until Stop, or until a non-looping system has finished its cycle and its
    /// last particle died.
    bool IsPlaying() const { return playing_; }
    /// True while it emits (playing, and for a system that does not loop, within its cycle).
    bool IsEmitting() const { return emitting_; }
    /// Seconds into the current cycle.
    float PlaybackTime() const { return time_; }

    /// The live particles, for drawing (valid until the next simulation or Clear).
    std::span<const Particle> LiveParticles() const { return {pool_.data(), liveCount_}; }
    std::size_t ParticleCount() const { return liveCount_; }

    /// Emits `count` particles now, whether playing or not.
    void Emit(int count);
    /// Advances the simulation by `deltaTime` seconds (the component does it every frame with
    /// the game-time step).
    void Simulate(float deltaTime);

private:
    friend class DrawRegistry;

    void PlaySelf();
    void StopSelf();
    void ClearSelf();
    void EnsurePool();
    void EmitOne(Random& random);
    void RunEmission(float from, float to, Random& random);

    std::vector<Particle> pool_;
    std::size_t liveCount_ = 0;
    float time_ = 0.0f;
    float rateCarry_ = 0.0f;
    bool playing_ = false;
    bool emitting_ = false;
    // Where it sits in the draw registry, so that leaving it is one store.
    std::uint32_t drawSlot_ = 0;
};

}  // namespace platform
