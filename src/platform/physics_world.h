#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/bounds.h"
#include "platform/object.h"

namespace platform {

class Collider;
class Rigidbody;

/// Trigger physics. Active and enabled colliders and rigid bodies register themselves here. Each
/// step moves the non-kinematic bodies, then finds every pair of colliders that began to
/// overlap, where one side at least is a trigger and one side at least has a rigid body. Such a
/// pair gives one "entered" event to every component of the trigger's object (and of the other
/// object too, when it is also a trigger). Events are collected during the step and delivered
/// after it, so handlers may disable colliders or destroy objects. Solid bodies do not collide
/// with one another: there is no collision response.
///
/// The broadphase sorts the colliders' bounds along z (the track's direction) and sweeps them;
/// the order is kept between steps, so a mostly still scene sorts in close to linear time.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Acceleration of bodies that use gravity, world units per second squared.
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};

    /// One simulation step of `deltaTime` seconds; trigger events are delivered after it.
    void Step(float deltaTime);

    /// Registration, called by the colliders and bodies themselves when they become active and
    /// enabled or stop being so. A collider that registers again starts with no overlaps, so it
    /// can enter the triggers it already touched.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);

    /// Pairs that could give events and overlapped after the last step (tests, benchmarks).
    std::size_t OverlapCount() const { return overlaps_.size(); }

private:
    struct Proxy;
    struct Pair {
        std::uint64_t key;
        std::uint32_t a;
        std::uint32_t b;
    };
    struct Event {
        Ref<Collider> receiver;
        Ref<Collider> other;
    };

    void Integrate(float deltaTime);
    void RefreshProxies();
    void SortProxies();
    void FindPairs();
    void CollectEntries();
    void Deliver();
    /// The registered body on the collider's object or its nearest ancestor.
    const Rigidbody* BodyOf(const Collider& collider) const;

    // The broadphase's proxies in order of their lowest z, kept between steps.
    std::vector<Proxy> proxies_;
    // Colliders registered since the last step, not yet in proxies_.
    std::vector<Ref<Collider>> added_;
    std::vector<Rigidbody*> bodies_;
    // Registered body by the object table slot of its scene object.
    std::vector<Rigidbody*> bodyOfObject_;
    std::vector<Pair> pairs_;
    // Keys of the overlapping pairs after the last step, sorted.
    std::vector<std::uint64_t> overlaps_;
    std::vector<std::uint64_t> previous_;
    std::vector<Event> events_;
    std::uint32_t nextSerial_ = 1;
    bool delivering_ = false;
};

}  // namespace platform
