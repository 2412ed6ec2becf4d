#include "platform/physics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/box_collider.h"
#include "platform/collider.h"
#include "platform/rigidbody.h"
#include "platform/scene_object.h"
#include "platform/sphere_collider.h"
#include "platform/transform.h"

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

WorldShape ShapeOf(const Collider& collider, Bounds& bounds) {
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
        glm::vec3 reach(0.0f);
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
bool BoxMeetsBox(const WorldShape& a, const WorldShape& b) {
    constexpr float kSlack = 1e-6f;
    glm::mat3 r, absR;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::abs(r[i][j]) + kSlack;
        }
    const glm::vec3 d = b.center - a.center;
    const glm::vec3 t(glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2]));
    for (int i = 0; i < 3; ++i) {
        const float rb =
            b.extent[0] * absR[i][0] + b.extent[1] * absR[i][1] + b.extent[2] * absR[i][2];
        if (std::abs(t[i]) > a.extent[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra =
            a.extent[0] * absR[0][j] + a.extent[1] * absR[1][j] + a.extent[2] * absR[2][j];
        const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(tj) > ra + b.extent[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = a.extent[i1] * absR[i2][j] + a.extent[i2] * absR[i1][j];
            const float rb = b.extent[j1] * absR[i][j2] + b.extent[j2] * absR[i][j1];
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

struct PhysicsWorld::Proxy {
    Collider* collider = nullptr;
    Ref<Collider> ref;
    std::uint32_t serial = 0;
    // Refreshed every step.
    Bounds bounds;
    WorldShape shape;
    const Rigidbody* body = nullptr;
    bool trigger = false;
};

PhysicsWorld::PhysicsWorld() = default;
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Register(Collider& collider) {
    if (collider.serial_ != 0) return;
    collider.serial_ = nextSerial_++;
    if (nextSerial_ == 0) nextSerial_ = 1;
    added_.emplace_back(collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (collider.serial_ == 0) return;
    collider.serial_ = 0;
    // Its proxy goes at the next step; one still waiting to be added is dropped now.
    const ObjectId id = collider.Id();
    std::erase_if(added_, [&](const Ref<Collider>& ref) { return ref.Id() == id; });
}

void PhysicsWorld::Register(Rigidbody& body) {
    if (body.registered_) return;
    body.registered_ = true;
    body.index_ = bodies_.size();
    bodies_.push_back(&body);
    const std::uint32_t slot = body.GetObject().Id().index;
    if (slot >= bodyOfObject_.size()) bodyOfObject_.resize(slot + 1, nullptr);
    if (!bodyOfObject_[slot]) bodyOfObject_[slot] = &body;
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    if (!body.registered_) return;
    body.registered_ = false;
    Rigidbody* last = bodies_.back();
    bodies_[body.index_] = last;
    last->index_ = body.index_;
    bodies_.pop_back();
    const std::uint32_t slot = body.GetObject().Id().index;
    if (slot < bodyOfObject_.size() && bodyOfObject_[slot] == &body) {
        // A second body on the same object (unusual) takes over. Only the object's own
        // components are looked at: scanning every body made clearing a long track quadratic.
        bodyOfObject_[slot] = nullptr;
        for (Rigidbody* other : body.GetObject().GetComponents<Rigidbody>())
            if (other != &body && other->registered_) {
                bodyOfObject_[slot] = other;
                break;
            }
    }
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
    RefreshProxies();
    SortProxies();
    FindPairs();
    CollectEntries();
    Deliver();
}

void PhysicsWorld::Integrate(float deltaTime) {
    for (Rigidbody* body : bodies_) {
        if (body->isKinematic) continue;
        if (body->useGravity) body->velocity += gravity * deltaTime;
        // A body at rest stays put: moving it by nothing would cost a world-matrix round trip
        // per body and step, and let its position drift by rounding.
        if (body->velocity == glm::vec3(0.0f)) continue;
        body->GetTransform().Translate(body->velocity * deltaTime);
    }
}

void PhysicsWorld::RefreshProxies() {
    // Drop proxies of colliders that left (or left and came back: they come back as new ones).
    std::erase_if(proxies_, [](const Proxy& proxy) {
        return !proxy.ref.IsValid() || proxy.collider->serial_ != proxy.serial;
    });
    for (const Ref<Collider>& ref : added_) {
        Collider* collider = ref.Get();
        if (!collider || collider->serial_ == 0) continue;
        Proxy& proxy = proxies_.emplace_back();
        proxy.collider = collider;
        proxy.ref = ref;
        proxy.serial = collider->serial_;
    }
    added_.clear();
    for (Proxy& proxy : proxies_) {
        proxy.shape = ShapeOf(*proxy.collider, proxy.bounds);
        proxy.trigger = proxy.collider->isTrigger;
        proxy.body = BodyOf(*proxy.collider);
    }
}

void PhysicsWorld::SortProxies() {
    // Insertion sort: the order of the last step is almost right when things move a little, so
    // this is close to linear. Many new or far-moved proxies (a level just built) would make it
    // quadratic; past a budget of moves a full sort takes over.
    const std::size_t budget = 8 * proxies_.size() + 64;
    std::size_t moves = 0;
    for (std::size_t i = 1; i < proxies_.size() && moves <= budget; ++i) {
        std::size_t j = i;
        while (j > 0 && proxies_[j - 1].bounds.min.z > proxies_[j].bounds.min.z &&
               moves <= budget) {
            std::swap(proxies_[j - 1], proxies_[j]);
            --j;
            ++moves;
        }
    }
    if (moves > budget)
        std::sort(proxies_.begin(), proxies_.end(),
                  [](const Proxy& a, const Proxy& b) { return a.bounds.min.z < b.bounds.min.z; });
}

void PhysicsWorld::FindPairs() {
    pairs_.clear();
    const std::size_t count = proxies_.size();
    for (std::uint32_t i = 0; i < count; ++i) {
        const Proxy& a = proxies_[i];
        const float reachZ = a.bounds.max.z;
        for (std::uint32_t j = i + 1; j < count; ++j) {
            const Proxy& b = proxies_[j];
            if (b.bounds.min.z > reachZ) break;
            // Only a trigger reports, and only when a body is involved; colliders of one body
            // do not meet each other.
            if (!a.trigger && !b.trigger) continue;
            if (!a.body && !b.body) continue;
            if (a.body == b.body) continue;
            if (!a.bounds.Intersects(b.bounds)) continue;
            if (!ShapesMeet(a.shape, b.shape)) continue;
            pairs_.push_back({PairKey(a.serial, b.serial), i, j});
        }
    }
    // Key order is registration order: events come out the same way whatever the positions.
    std::sort(pairs_.begin(), pairs_.end(),
              [](const Pair& x, const Pair& y) { return x.key < y.key; });
}

void PhysicsWorld::CollectEntries() {
    std::swap(previous_, overlaps_);
    overlaps_.clear();
    events_.clear();
    std::size_t old = 0;
    for (const Pair& pair : pairs_) {
        overlaps_.push_back(pair.key);
        while (old < previous_.size() && previous_[old] < pair.key) ++old;
        if (old < previous_.size() && previous_[old] == pair.key) continue;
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
