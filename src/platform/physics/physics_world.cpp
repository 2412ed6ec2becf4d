#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace platform {

namespace {

enum class ShapeKind : std::uint8_t { Box, Sphere };

// A collider's shape in world space, for the exact overlap test.
struct WorldShape {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 center{0.0f};
    // Box: unit axes and half extents along them. Sphere: radius in extent.x.
    glm::mat3 axes{1.0f};
    glm::vec3 extent{0.0f};
};

// `reach` receives a box's half extent along the world axes (for its bounds).
WorldShape ShapeOf(const Collider& collider, Bounds& bounds, glm::vec3& reach) {
    WorldShape shape;
    if (collider.Shape() == ColliderShape::Sphere) {
        const auto* sphere = static_cast<const SphereCollider*>(&collider);
        shape.kind = ShapeKind::Sphere;
        shape.center = sphere->GetTransform().TransformPoint(sphere->center);
        shape.extent.x = sphere->WorldRadius();
        bounds = {shape.center - glm::vec3(shape.extent.x),
                  shape.center + glm::vec3(shape.extent.x)};
        return shape;
    }
    if (collider.Shape() == ColliderShape::Box) {
        const auto* box = static_cast<const BoxCollider*>(&collider);
        const glm::mat4 toWorld = box->GetTransform().LocalToWorldMatrix();
        const glm::mat3 linear(toWorld);
        shape.center = glm::vec3(toWorld * glm::vec4(box->center, 1.0f));
        reach = glm::vec3(0.0f);
        for (int axis = 0; axis < 3; ++axis) {
            const glm::vec3 half = linear[axis] * (0.5f * box->size[axis]);
            reach += glm::abs(half);
            const float length = glm::length(linear[axis]);
            shape.axes[axis] = length > 0.0f ? linear[axis] / length : glm::vec3(0.0f);
            shape.extent[axis] = std::abs(0.5f * box->size[axis]) * length;
        }
        bounds = {shape.center - reach, shape.center + reach};
        return shape;
    }
    // Another kind of collider: its bounds stand in for its shape.
    bounds = collider.WorldBounds();
    shape.center = bounds.Center();
    shape.extent = bounds.Extents();
    return shape;
}

bool SphereMeetsBox(const WorldShape& sphere, const WorldShape& box) {
    const glm::vec3 offset = sphere.center - box.center;
    glm::vec3 closest = box.center;
    for (int axis = 0; axis < 3; ++axis) {
        const float along =
            std::clamp(glm::dot(offset, box.axes[axis]), -box.extent[axis], box.extent[axis]);
        closest += along * box.axes[axis];
    }
    const glm::vec3 gap = sphere.center - closest;
    return glm::dot(gap, gap) <= sphere.extent.x * sphere.extent.x;
}

// Separating axis test of two oriented boxes (the face axes of both and their cross products).
// The numbers are copied into plain arrays first: indexing a vector by a loop variable costs a
// branch per element, and the test runs for every pair whose bounds meet.
bool BoxMeetsBox(const WorldShape& a, const WorldShape& b) {
    constexpr float kSlack = 1e-6f;
    constexpr int kNext[3] = {1, 2, 0};
    constexpr int kAfterNext[3] = {2, 0, 1};
    const float ae[3] = {a.extent.x, a.extent.y, a.extent.z};
    const float be[3] = {b.extent.x, b.extent.y, b.extent.z};
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::abs(r[i][j]) + kSlack;
        }
    const glm::vec3 d = b.center - a.center;
    const float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
    for (int i = 0; i < 3; ++i) {
        const float rb = be[0] * absR[i][0] + be[1] * absR[i][1] + be[2] * absR[i][2];
        if (std::abs(t[i]) > ae[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ae[0] * absR[0][j] + ae[1] * absR[1][j] + ae[2] * absR[2][j];
        const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(tj) > ra + be[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = kNext[i], i2 = kAfterNext[i];
        for (int j = 0; j < 3; ++j) {
            const int j1 = kNext[j], j2 = kAfterNext[j];
            const float ra = ae[i1] * absR[i2][j] + ae[i2] * absR[i1][j];
            const float rb = be[j1] * absR[i][j2] + be[j2] * absR[i][j1];
            const float tl = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::abs(tl) > ra + rb) return false;
        }
    }
    return true;
}

bool ShapesMeet(const WorldShape& a, const WorldShape& b) {
    if (a.kind == ShapeKind::Sphere && b.kind == ShapeKind::Sphere) {
        const glm::vec3 gap = a.center - b.center;
        const float reach = a.extent.x + b.extent.x;
        return glm::dot(gap, gap) <= reach * reach;
    }
    if (a.kind == ShapeKind::Sphere) return SphereMeetsBox(a, b);
    if (b.kind == ShapeKind::Sphere) return SphereMeetsBox(b, a);
    return BoxMeetsBox(a, b);
}

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

}  // namespace

namespace {

constexpr std::uint32_t kNone = 0xffffffffu;
// Steps a moving proxy stays still before it may settle into the static set.
constexpr std::uint16_t kSettleSteps = 30;
// Settled proxies join the static set in batches of at least this many (a merge costs a pass
// over the set), or at once when they are new (a level just built).
constexpr std::size_t kSettleBatch = 16;
// Static proxies longer than this along z are tested one by one: a range query reaches back
// by the longest proxy in the sorted set.
constexpr float kLargeReach = 8.0f;

}  // namespace

struct PhysicsWorld::Proxy {
    Collider* collider = nullptr;
    Ref<Collider> ref;
    // 0 for a free slot.
    std::uint32_t serial = 0;
    WorldShape shape;
    const Rigidbody* body = nullptr;
    std::uint32_t objectSlot = 0;
    std::uint32_t nextOnObject = kNone;
    // The stamp of its static entry, 0 while not static.
    std::uint32_t staticStamp = 0;
    // While moving: the first entry of the static set it could reach at its last step.
    std::uint32_t cursor = 0;
    // A box's world turn and size at its last refresh, and its reach then (boxKnown).
    glm::mat3 boxTurn{0.0f};
    glm::vec3 boxSize{0.0f};
    glm::vec3 boxReach{0.0f};
    bool boxKnown = false;
    std::uint16_t stillSteps = 0;
    bool trigger = false;
    bool moving = false;
    // Registered since the last step: settles at once after its first step.
    bool fresh = false;
};

PhysicsWorld::PhysicsWorld() {
    // Pairs and events of a busy step, so that the first ones of a run do not allocate.
    pairs_.reserve(64);
    overlaps_.reserve(64);
    previous_.reserve(64);
    events_.reserve(64);
}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Register(Collider& collider) {
    if (collider.serial_ != 0) return;
    collider.serial_ = nextSerial_++;
    if (nextSerial_ == 0) nextSerial_ = 1;
    collider.GetTransform().AddMoveWatcher();
    added_.emplace_back(collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (collider.serial_ == 0) return;
    collider.serial_ = 0;
    collider.GetTransform().RemoveMoveWatcher();
    if (collider.proxy_ != kNone) {
        ReleaseProxy(collider.proxy_);
        collider.proxy_ = kNone;
        return;
    }
    // Still waiting to be added: the next step skips its entry (serial 0), so leaving is
    // constant time also for a track cleared before its first step.
}

void PhysicsWorld::ReleaseProxy(std::uint32_t index) {
    Proxy& proxy = proxies_[index];
    // Out of its object's chain.
    std::uint32_t* link = &proxyOfObject_[proxy.objectSlot];
    while (*link != index) link = &proxies_[*link].nextOnObject;
    *link = proxy.nextOnObject;
    if (proxy.staticStamp != 0) ++staticDead_;
    // Its entry in moving_ (if any) is dropped at the next step: the slot is free until then.
    proxy = Proxy();
    freeProxies_.push_back(index);
}

void PhysicsWorld::Register(Rigidbody& body) {
    if (body.registered_) return;
    body.registered_ = true;
    body.index_ = bodies_.size();
    bodies_.push_back(&body);
    Wake(body);
    const std::uint32_t slot = body.GetObject().Id().index;
    if (slot >= bodyOfObject_.size()) bodyOfObject_.resize(slot + 1, nullptr);
    // Chained in registration order: the first registered one answers for the object.
    body.nextOnObject_ = nullptr;
    Rigidbody** link = &bodyOfObject_[slot];
    while (*link) link = &(*link)->nextOnObject_;
    *link = &body;
    // The colliders below now belong to a body: they are looked at again.
    MarkSubtreeMoving(body.GetTransform());
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    if (!body.registered_) return;
    body.registered_ = false;
    Rigidbody* last = bodies_.back();
    bodies_[body.index_] = last;
    last->index_ = body.index_;
    bodies_.pop_back();
    if (body.awake_) {
        Rigidbody* lastAwake = awake_.back();
        awake_[body.awakeIndex_] = lastAwake;
        lastAwake->awakeIndex_ = body.awakeIndex_;
        awake_.pop_back();
        body.awake_ = false;
    }
    const std::uint32_t slot = body.GetObject().Id().index;
    if (slot < bodyOfObject_.size()) {
        Rigidbody** link = &bodyOfObject_[slot];
        while (*link && *link != &body) link = &(*link)->nextOnObject_;
        if (*link) *link = body.nextOnObject_;
    }
    body.nextOnObject_ = nullptr;
    MarkSubtreeMoving(body.GetTransform());
}

void PhysicsWorld::MarkSubtreeMoving(const Transform& root) {
    const std::uint32_t slot = root.GetObject().Id().index;
    if (slot < proxyOfObject_.size())
        for (std::uint32_t i = proxyOfObject_[slot]; i != kNone; i = proxies_[i].nextOnObject)
            MarkMoving(i);
    for (const Transform* child : root.Children()) MarkSubtreeMoving(*child);
}

void PhysicsWorld::TransformMoved(const Transform& transform) {
    const std::uint32_t slot = transform.GetObject().Id().index;
    if (slot >= proxyOfObject_.size()) return;
    for (std::uint32_t i = proxyOfObject_[slot]; i != kNone; i = proxies_[i].nextOnObject)
        MarkMoving(i);
}

void PhysicsWorld::MarkMoving(std::uint32_t index) {
    Proxy& proxy = proxies_[index];
    proxy.stillSteps = 0;
    proxy.fresh = false;
    if (proxy.staticStamp != 0) {
        proxy.staticStamp = 0;
        ++staticDead_;
    }
    if (!proxy.moving) {
        proxy.moving = true;
        moving_.push_back(index);
    }
}

bool PhysicsWorld::StaticEntryLive(const StaticEntry& entry) const {
    return proxies_[entry.proxy].staticStamp == entry.stamp;
}

const Rigidbody* PhysicsWorld::BodyOf(const Collider& collider) const {
    // The object table's slot index is small and dense, so a flat table answers "which body
    // is on this object" without looking through the object's components.
    for (const Transform* at = &collider.GetTransform(); at; at = at->Parent()) {
        const std::uint32_t slot = at->GetObject().Id().index;
        if (slot < bodyOfObject_.size() && bodyOfObject_[slot]) return bodyOfObject_[slot];
    }
    return nullptr;
}

void PhysicsWorld::Step(float deltaTime) {
    if (delivering_) return;  // a trigger handler asked for a step: not while one is delivered
    Integrate(deltaTime);
    AddProxies();
    RefreshMoving();
    FindPairs();
    CarryStaticPairs();
    PromoteSettled();
    CollectEntries();
    Deliver();
}

void PhysicsWorld::Wake(Rigidbody& body) {
    if (!body.registered_ || body.awake_) return;
    body.awake_ = true;
    body.awakeIndex_ = awake_.size();
    awake_.push_back(&body);
}

void PhysicsWorld::Integrate(float deltaTime) {
    // By index, in place: a body found at rest leaves the list (the last one takes its place).
    for (std::size_t i = 0; i < awake_.size();) {
        Rigidbody* body = awake_[i];
        glm::vec3& velocity = body->velocity;
        const bool atRest =
            body->isKinematic.Value() || (!body->useGravity.Value() && velocity == glm::vec3(0.0f));
        if (atRest) {
            body->awake_ = false;
            Rigidbody* last = awake_.back();
            awake_[i] = last;
            last->awakeIndex_ = i;
            awake_.pop_back();
            continue;
        }
        ++i;
        if (body->useGravity.Value()) velocity += gravity * deltaTime;
        // A body at rest stays put: moving it by nothing would cost a world-matrix round trip
        // per body and step, and let its position drift by rounding.
        if (velocity == glm::vec3(0.0f)) continue;
        body->GetTransform().Translate(velocity * deltaTime);
    }
}

void PhysicsWorld::AddProxies() {
    // Entries of released proxies leave the moving set first, so a reused slot is listed once.
    std::erase_if(moving_, [this](std::uint32_t index) { return proxies_[index].serial == 0; });
    for (const Ref<Collider>& ref : added_) {
        Collider* collider = ref.Get();
        if (!collider || collider->serial_ == 0 || collider->proxy_ != kNone) continue;
        std::uint32_t index;
        if (!freeProxies_.empty()) {
            index = freeProxies_.back();
            freeProxies_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(proxies_.size());
            proxies_.emplace_back();
            bounds_.emplace_back();
            // Room for every proxy to be freed, so a release never allocates.
            freeProxies_.reserve(proxies_.capacity());
        }
        Proxy& proxy = proxies_[index];
        proxy.collider = collider;
        proxy.ref = ref;
        proxy.serial = collider->serial_;
        proxy.objectSlot = collider->GetObject().Id().index;
        if (proxy.objectSlot >= proxyOfObject_.size())
            proxyOfObject_.resize(proxy.objectSlot + 1, kNone);
        proxy.nextOnObject = proxyOfObject_[proxy.objectSlot];
        proxyOfObject_[proxy.objectSlot] = index;
        collider->proxy_ = index;
        proxy.moving = true;
        proxy.fresh = true;
        moving_.push_back(index);
    }
    added_.clear();
}

void PhysicsWorld::RefreshMoving() {
    for (std::uint32_t index : moving_) {
        Proxy& proxy = proxies_[index];
        if (!RefreshCarriedBox(proxy, bounds_[index])) {
            proxy.shape = ShapeOf(*proxy.collider, bounds_[index], proxy.boxReach);
            if (proxy.collider->Shape() == ColliderShape::Box) {
                const auto* box = static_cast<const BoxCollider*>(proxy.collider);
                proxy.boxTurn = glm::mat3(box->GetTransform().LocalToWorldMatrix());
                proxy.boxSize = box->size;
                proxy.boxKnown = true;
            }
        }
        proxy.trigger = proxy.collider->isTrigger;
        proxy.body = BodyOf(*proxy.collider);
    }
}

bool PhysicsWorld::RefreshCarriedBox(Proxy& proxy, Bounds& bounds) {
    // A box carried along (the door's parts) keeps its turn, scale and size from step to step:
    // its axes, extents and reach are those of its last refresh, to the bit, and only its
    // centre is new. That saves the three normalised axes of every moving box a step.
    if (!proxy.boxKnown) return false;
    const auto* box = static_cast<const BoxCollider*>(proxy.collider);
    const glm::mat4& toWorld = box->GetTransform().LocalToWorldMatrix();
    const glm::mat3 turn(toWorld);
    if (std::memcmp(&turn, &proxy.boxTurn, sizeof(turn)) != 0 ||
        std::memcmp(&box->size, &proxy.boxSize, sizeof(proxy.boxSize)) != 0)
        return false;
    proxy.shape.center = glm::vec3(toWorld * glm::vec4(box->center, 1.0f));
    bounds = {proxy.shape.center - proxy.boxReach, proxy.shape.center + proxy.boxReach};
    return true;
}

void PhysicsWorld::TestPair(std::uint32_t first, std::uint32_t second) {
    const Proxy& a = proxies_[first];
    const Proxy& b = proxies_[second];
    // Only a trigger reports, and only when a body is involved; colliders of one body do not
    // meet each other.
    if (!a.trigger && !b.trigger) return;
    if (!a.body && !b.body) return;
    if (a.body == b.body) return;
    if (!bounds_[first].Intersects(bounds_[second])) return;
    if (!ShapesMeet(a.shape, b.shape)) return;
    // Along z first, registration order among equals: the order a sweep along z would meet
    // them, which decides whose event comes first when both are triggers.
    const float za = bounds_[first].min.z;
    const float zb = bounds_[second].min.z;
    if (zb < za || (zb == za && b.serial < a.serial)) std::swap(first, second);
    pairs_.push_back({PairKey(a.serial, b.serial), first, second});
}

void PhysicsWorld::ReserveForColliders() {
    // The pairs of a step are what touches at once: a bound, not a count.
    constexpr std::size_t kPairs = 256;
    // And room for a few colliders that join in play (an effect, a room's parts).
    constexpr std::size_t kJoining = 64;
    const std::size_t colliders = proxies_.size() - freeProxies_.size() + added_.size() + kJoining;
    proxies_.reserve(colliders);
    bounds_.reserve(colliders);
    freeProxies_.reserve(proxies_.capacity());
    // Every object of the level is made by now: its colliders, enabled later, find their
    // object's entry.
    proxyOfObject_.reserve(Object::SlotCount());
    for (auto* list : {&moving_, &sortedMoving_}) list->reserve(colliders);
    // The sorted set may still hold entries of colliders that left: room for twice as many.
    for (auto* list : {&static_, &largeStatic_, &settling_, &merged_}) list->reserve(2 * colliders);
    for (auto* list : {&pairs_, &overlaps_, &previous_})
        list->reserve(std::max(list->capacity(), kPairs));
    events_.reserve(std::max(events_.capacity(), 2 * kPairs));
}

void PhysicsWorld::FindPairs() {
    pairs_.clear();
    // Moving against moving: a sweep along z.
    sortedMoving_.assign(moving_.begin(), moving_.end());
    std::sort(sortedMoving_.begin(), sortedMoving_.end(), [this](std::uint32_t x, std::uint32_t y) {
        return bounds_[x].min.z < bounds_[y].min.z;
    });
    for (std::size_t i = 0; i < sortedMoving_.size(); ++i) {
        const std::uint32_t a = sortedMoving_[i];
        const float reachZ = bounds_[a].max.z;
        for (std::size_t j = i + 1; j < sortedMoving_.size(); ++j) {
            const std::uint32_t b = sortedMoving_[j];
            if (bounds_[b].min.z > reachZ) break;
            TestPair(a, b);
        }
    }
    // Moving against static: a range of z in the sorted set, then the long ones. An entry's
    // own copy of its bounds is tested before its proxy is read, so the scan touches only the
    // set's array for the many entries that do not meet.
    for (std::uint32_t a : moving_) {
        const Bounds& box = bounds_[a];
        const std::size_t end = static_.size();
        for (std::size_t at = FirstStaticFrom(proxies_[a], box.min.z - staticReach_);
             at != end && static_[at].bounds.min.z <= box.max.z; ++at) {
            const StaticEntry& entry = static_[at];
            if (entry.bounds.Intersects(box) && StaticEntryLive(entry)) TestPair(a, entry.proxy);
        }
        for (const StaticEntry& entry : largeStatic_)
            if (entry.bounds.Intersects(box) && StaticEntryLive(entry)) TestPair(a, entry.proxy);
    }
}

std::size_t PhysicsWorld::FirstStaticFrom(Proxy& proxy, float from) {
    const auto before = [from](const StaticEntry& entry) { return entry.bounds.min.z < from; };
    const std::size_t size = static_.size();
    // A moving collider goes a little way along the track in a step, so the first entry it can
    // reach is where it was last step or a few entries off: a short walk from there finds it.
    // After a jump (a teleport, a retry) a search does. What the walk ends on is checked, so
    // a cursor left behind by a merge of the set or a reused slot costs a search, not a pair.
    constexpr int kWalk = 8;
    std::size_t at = std::min<std::size_t>(proxy.cursor, size);
    for (int walked = 0; walked < kWalk && at > 0 && !before(static_[at - 1]); ++walked) --at;
    for (int walked = 0; walked < kWalk && at < size && before(static_[at]); ++walked) ++at;
    if ((at > 0 && !before(static_[at - 1])) || (at < size && before(static_[at])))
        at = static_cast<std::size_t>(std::partition_point(static_.begin(), static_.end(), before) -
                                      static_.begin());
    proxy.cursor = static_cast<std::uint32_t>(at);
    return at;
}

void PhysicsWorld::CarryStaticPairs() {
    // Two static proxies have not moved since the last step, so their overlap stands.
    for (const Pair& pair : overlaps_) {
        const Proxy& a = proxies_[pair.a];
        const Proxy& b = proxies_[pair.b];
        if (a.serial == 0 || b.serial == 0 || a.moving || b.moving) continue;
        if (PairKey(a.serial, b.serial) != pair.key) continue;
        pairs_.push_back(pair);
    }
    // Key order is registration order: events come out the same way whatever the positions.
    std::sort(pairs_.begin(), pairs_.end(),
              [](const Pair& x, const Pair& y) { return x.key < y.key; });
}

void PhysicsWorld::PromoteSettled() {
    settling_.clear();
    bool anyFresh = false;
    std::size_t settled = 0;
    for (std::uint32_t index : moving_) {
        Proxy& proxy = proxies_[index];
        if (proxy.fresh || proxy.stillSteps >= kSettleSteps) {
            ++settled;
            anyFresh = anyFresh || proxy.fresh;
        } else {
            ++proxy.stillSteps;
        }
    }
    if (settled == 0 || (!anyFresh && settled < kSettleBatch)) return;

    std::size_t kept = 0;
    for (std::uint32_t index : moving_) {
        Proxy& proxy = proxies_[index];
        if (!(proxy.fresh || proxy.stillSteps >= kSettleSteps)) {
            moving_[kept++] = index;
            continue;
        }
        proxy.moving = false;
        proxy.fresh = false;
        proxy.staticStamp = nextStamp_++;
        if (nextStamp_ == 0) nextStamp_ = 1;
        const StaticEntry entry{bounds_[index], index, proxy.staticStamp};
        if (entry.bounds.max.z - entry.bounds.min.z > kLargeReach)
            largeStatic_.push_back(entry);
        else
            settling_.push_back(entry);
    }
    moving_.resize(kept);

    // One merge of the sorted set with the newly settled entries, leaving out dead ones.
    auto byZ = [](const StaticEntry& x, const StaticEntry& y) {
        return x.bounds.min.z < y.bounds.min.z;
    };
    std::sort(settling_.begin(), settling_.end(), byZ);
    merged_.clear();
    merged_.reserve(static_.size() + settling_.size());
    auto live = [this](const StaticEntry& entry) { return StaticEntryLive(entry); };
    std::size_t i = 0, j = 0;
    while (i < static_.size() || j < settling_.size()) {
        const bool takeOld =
            j == settling_.size() || (i < static_.size() && !byZ(settling_[j], static_[i]));
        const StaticEntry& entry = takeOld ? static_[i++] : settling_[j++];
        if (live(entry)) merged_.push_back(entry);
    }
    static_.swap(merged_);
    std::erase_if(largeStatic_, [&](const StaticEntry& entry) { return !live(entry); });
    staticDead_ = 0;
    staticReach_ = 0.0f;
    for (const StaticEntry& entry : static_)
        staticReach_ = std::max(staticReach_, entry.bounds.max.z - entry.bounds.min.z);
}

void PhysicsWorld::CollectEntries() {
    std::swap(previous_, overlaps_);
    overlaps_.swap(pairs_);
    pairs_.clear();
    events_.clear();
    std::size_t old = 0;
    for (const Pair& pair : overlaps_) {
        while (old < previous_.size() && previous_[old].key < pair.key) ++old;
        if (old < previous_.size() && previous_[old].key == pair.key) continue;
        const Proxy& a = proxies_[pair.a];
        const Proxy& b = proxies_[pair.b];
        if (a.trigger) events_.push_back({a.ref, b.ref});
        if (b.trigger) events_.push_back({b.ref, a.ref});
    }
}

void PhysicsWorld::Deliver() {
    delivering_ = true;
    for (const Event& event : events_) {
        Collider* receiver = event.receiver.Get();
        Collider* other = event.other.Get();
        // A handler earlier in this delivery may have disabled or destroyed either side.
        if (!receiver || !other || !receiver->IsActiveAndEnabled() || !other->IsActiveAndEnabled())
            continue;
        SceneObject& object = receiver->GetObject();
        // By index: a handler may add components to the object.
        for (std::size_t c = 0; c < object.Components().size(); ++c) {
            Component* component = object.Components()[c].get();
            if (!component->IsAlive()) continue;
            component->OnTriggerEntered(*other);
            other = event.other.Get();
            if (!other || !event.receiver.IsValid()) break;
        }
    }
    events_.clear();
    delivering_ = false;
}

}  // namespace platform
