#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

class Component;
class ParticleSystem;
class Renderer;
class Transform;

/// True when `a` comes before `b` in a depth-first walk of the scene: roots in scene order,
/// an object before its descendants, children in child order. Costs a walk up both parent
/// chains, never a walk of the scene.
bool PrecedesInHierarchy(const Transform& a, const Transform& b);
/// The same for components, whose objects' order decides; on one object, component order.
bool PrecedesInHierarchy(const Component& a, const Component& b);

/// The renderers and particle systems the scene pass draws. Each joins while it is active and
/// enabled (its OnEnable) and leaves when it is disabled, deactivated or destroyed (its
/// OnDisable), in constant time, so no frame walks the scene or casts its way through
/// components to find them. The world owns one.
///
/// An ordered read (PrecedesInHierarchy, the order the pass breaks its ties in, so which of
/// two things is drawn on top never depends on when they joined) compacts the slots of those
/// that left, checks the order (one comparison per member) and sorts again only when a member
/// joined or a re-parenting moved one; it never allocates once the lists have grown to their
/// size. The scene pass reads the renderers' slots unordered instead (thousands of renderers
/// out of sight are not worth ordering each frame) and orders only those it draws. A list is
/// also compacted when an addition finds it full and a quarter or more of it is holes, so it
/// never holds more than about three times the most members it has had.
class DrawRegistry {
public:
    DrawRegistry();

    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);

    /// Takes an active and enabled renderer out of the slots a frame reads, for as long as
    /// whoever parks it knows it cannot be seen (a body asleep beyond the fog, which must not
    /// move meanwhile), so that a frame does not even cull it; Unpark puts it back. Constant
    /// time. A parked renderer that is disabled leaves as any other and is no longer parked.
    void Park(Renderer& renderer);
    void Unpark(Renderer& renderer);
    /// Room for every renderer there is (Renderer::LiveCount) to join, however often they
    /// leave and come back (a body parked and woken), without the list growing: a level's
    /// layout calls it.
    void ReserveForRenderers();

    /// The active and enabled renderers in hierarchy order; valid until the next change. Costs
    /// an order check of every member (a sort after a change): a frame reads RendererSlots.
    std::span<Renderer* const> Renderers();
    /// Every slot of the renderer list, in no particular order, nullptr where a renderer left:
    /// what a frame reads. It neither compacts nor orders the list, so it costs nothing; the
    /// pass puts the few renderers it draws into hierarchy order itself.
    std::span<Renderer* const> RendererSlots() const { return renderers_.Slots(); }
    /// Slots the renderer list holds without growing: what a pass that lists the renderers it
    /// draws reserves, so that it grows only when the registry did (while a level loads).
    std::size_t RendererCapacity() const { return renderers_.Capacity(); }
    /// The active and enabled particle systems in hierarchy order (with or without particles).
    std::span<ParticleSystem* const> ParticleSystems();

private:
    // A list of components that remember their slot in it (T::drawSlot_).
    template <class T>
    class OrderedList {
    public:
        void Reserve(std::size_t count) { members_.reserve(count); }
        void Add(T& member);
        void Remove(T& member);
        std::span<T* const> Ordered();
        std::span<T* const> Slots() const { return members_; }
        std::size_t Capacity() const { return members_.capacity(); }

    private:
        void Compact();
        void RememberSlots();

        std::vector<T*> members_;
        std::size_t holes_ = 0;
        bool joined_ = false;
    };

    OrderedList<Renderer> renderers_;
    OrderedList<ParticleSystem> particleSystems_;
};

}  // namespace platform
