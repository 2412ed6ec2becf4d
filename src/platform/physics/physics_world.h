#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/physics/bounds.h"

namespace platform {

class Collider;
class Rigidbody;
class Transform;

/// Trigger physics. Active and enabled colliders and rigid bodies register themselves here. Each
/// step moves the non-kinematic bodies, then finds every pair of colliders that began to
/// overlap, where one side at least is a trigger and one side at least has a rigid body. Such a
/// pair gives one "entered" event to every component of the trigger's object (and of the other
/// object too, when it is also a trigger). Events are collected during the step and delivered
/// after it, so handlers may disable colliders or destroy objects. Solid bodies do not collide
/// with one another: there is no collision response.
///
/// The broadphase keeps two sets. Colliders that do not move (items waiting on the track) sit
/// in a static set sorted along z (the track's direction), merged in batches as colliders
/// settle; a collider whose transform changes (the transform tells the world) leaves it for
/// the moving set. A step refreshes only the moving colliders and tests them against each other
/// and against the static set by a range of z; overlaps between two static colliders cannot
/// change, so they carry over. A moving collider remembers where its range began and walks from
/// there (a door goes a fraction of an item a step), searching only after a jump: a step costs
/// about (moving colliders) × (static ones within their reach), whatever the track's length.
/// A collider's shape fields (size, centre, radius, trigger flag) are read when it registers
/// and whenever it moves.
class PhysicsWorld final : public MoveListener {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Acceleration of bodies that use gravity, world units per second squared.
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};

    /// One simulation step of `deltaTime` seconds; trigger events are delivered after it.
    void Step(float deltaTime);
    /// Makes room in the step's lists for every collider registered so far (those waiting for
    /// the next step too), so that the steps of the level laid out never allocate as its
    /// bodies settle, move and meet. A level's layout calls it.
    void ReserveForColliders();

    /// Registration, called by the colliders and bodies themselves when they become active and
    /// enabled or stop being so. A collider that registers again starts with no overlaps, so it
    /// can enter the triggers it already touched.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);

    /// Called by a body when one of its values was written.
    void Wake(Rigidbody& body);

    /// Called by a transform with registered colliders when its world pose changed.
    void TransformMoved(const Transform& transform) override;

    /// Pairs that could give events and overlapped after the last step (tests, benchmarks).
    std::size_t OverlapCount() const { return overlaps_.size(); }
    /// Colliders in the static set and in the moving set (tests, benchmarks).
    std::size_t StaticCount() const { return static_.size() + largeStatic_.size() - staticDead_; }
    std::size_t MovingCount() const { return moving_.size(); }

private:
    struct Proxy;
    struct Pair {
        std::uint64_t key;
        // The first proxy in the order along z (its events come first).
        std::uint32_t a;
        std::uint32_t b;
    };
    struct StaticEntry {
        Bounds bounds;
        std::uint32_t proxy;
        std::uint32_t stamp;
    };
    struct Event {
        Ref<Collider> receiver;
        Ref<Collider> other;
    };

    void Integrate(float deltaTime);
    void AddProxies();
    void RefreshMoving();
    /// Refreshes a box whose turn and size did not change since it was last refreshed; false
    /// for any other collider.
    bool RefreshCarriedBox(Proxy& proxy, Bounds& bounds);
    void FindPairs();
    /// The first entry of the static set whose lowest z is at least `from`.
    std::size_t FirstStaticFrom(Proxy& proxy, float from);
    void TestPair(std::uint32_t first, std::uint32_t second);
    void CarryStaticPairs();
    void PromoteSettled();
    void CollectEntries();
    void Deliver();
    void MarkMoving(std::uint32_t proxy);
    void ReleaseProxy(std::uint32_t proxy);
    void MarkSubtreeMoving(const Transform& root);
    bool StaticEntryLive(const StaticEntry& entry) const;
    /// The registered body on the collider's object or its nearest ancestor.
    const Rigidbody* BodyOf(const Collider& collider) const;

    // Every proxy, in slots reused through freeProxies_; bounds apart, in a compact array.
    std::vector<Proxy> proxies_;
    std::vector<Bounds> bounds_;
    std::vector<std::uint32_t> freeProxies_;
    // First proxy of each scene object (by object table slot); the rest are chained.
    std::vector<std::uint32_t> proxyOfObject_;
    // Proxies refreshed and tested every step.
    std::vector<std::uint32_t> moving_;
    std::vector<std::uint32_t> sortedMoving_;
    // Settled proxies, sorted by their lowest z, and those longer along z than a range query
    // should reach back for (tested one by one). Entries of proxies that left are skipped
    // until the next merge drops them.
    std::vector<StaticEntry> static_;
    std::vector<StaticEntry> largeStatic_;
    std::vector<StaticEntry> settling_;
    std::vector<StaticEntry> merged_;
    std::size_t staticDead_ = 0;
    float staticReach_ = 0.0f;
    std::uint32_t nextStamp_ = 1;
    // Colliders registered since the last step, not yet proxies.
    std::vector<Ref<Collider>> added_;
    std::vector<Rigidbody*> bodies_;
    // The registered bodies that may move; the others sleep until woken.
    std::vector<Rigidbody*> awake_;
    // First registered body by the object table slot of its scene object.
    std::vector<Rigidbody*> bodyOfObject_;
    std::vector<Pair> pairs_;
    // The overlapping pairs after the last step, sorted by key.
    std::vector<Pair> overlaps_;
    std::vector<Pair> previous_;
    std::vector<Event> events_;
    std::uint32_t nextSerial_ = 1;
    bool delivering_ = false;
};

}  // namespace platform
