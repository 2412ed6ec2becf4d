// Trigger detection on a long track, ours against two widely used broadphases on the same
// scene: Bullet's btDbvtBroadphase (libbullet-dev) and Box2D's b2BroadPhase (libbox2d-dev),
// each set up as its users set it up.
//
// The scene is nested as the game nests it: each item is a root at its place with a "Collider"
// child holding the item's box and its (gravity-free) body; the door is a kinematic body with
// three trigger children (the opening and the two walls) and the player's trigger. Items stand
// at the generated tracks' density, at random x within the track. The door moves at the game's
// speed (6 units a second, 0.1 a step at 60 Hz) from the start of the track, sweeping sideways,
// so every side sees the same door at every step.
//
// TriggerDetection/ours/N times one PhysicsWorld::Step after the door moved (the move itself is
// one SetPosition of the door).
// TriggerDetection/bullet/N times, for the same step, handing Bullet the door parts' new boxes,
// asking it for its pairs and checking the pairs' exact boxes (its tree pairs enlarged boxes)
// to find those that began to touch. The tree is optimised once after the track is built
// (btDbvtBroadphase::optimize, what its users call after loading a level).
// TriggerDetection/box2d/N does the same with Box2D's broadphase in the track's plane (x, z:
// every door part spans the items' height): the door parts' proxies moved with their
// displacement, the new pairs from UpdatePairs kept in a contact list, as Box2D's contact
// manager keeps them, each contact's exact boxes checked every step and a contact dropped when
// the enlarged boxes part.
// All count the entries of door parts into items; the Bullet and Box2D runs fail when they
// found other entries than ours. The items here are not turned, so boxes and shapes agree.
//
// PhysicsStepOnTrack and FirstStepAfterBuilding time our step on a flat track (items as roots
// with a kinematic body each) and the first step after building one.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/world.h"

#ifdef CLUBDOOR_BENCH_BULLET
#include <btBulletCollisionCommon.h>
#endif
#ifdef CLUBDOOR_BENCH_BOX2D
#include <box2d/b2_broad_phase.h>
#endif

namespace {

constexpr float kSpacing = 1.4f;
constexpr float kTrackHalfWidth = 2.2f;
constexpr glm::vec3 kItemSize{0.6f, 1.8f, 0.4f};
constexpr int kSteps = 3000;
constexpr float kStep = 1.0f / 60.0f;
// The game's door speed, 6 units a second, a step at 60 Hz.
constexpr float kDoorStep = 6.0f * kStep;

// A door part: a trigger box about `center` on the door.
struct DoorPart {
    glm::vec3 size;
    glm::vec3 center;
};
constexpr DoorPart kDoorParts[] = {
    {{1.6f, 2.0f, 0.4f}, {0.0f, 1.0f, 0.0f}},    // opening
    {{1.5f, 2.0f, 0.4f}, {-1.55f, 1.0f, 0.0f}},  // left wall
    {{1.5f, 2.0f, 0.4f}, {1.55f, 1.0f, 0.0f}},   // right wall
    {{0.5f, 1.0f, 0.5f}, {0.0f, 0.5f, 0.0f}},    // player
};

float TrackLength(int items) {
    return static_cast<float>(items) * kSpacing + 10.0f;
}

// Where the door stands at `step` of the walk (sideways in a slow sweep), at the game's speed
// from the start of the track; past its end it starts again.
glm::vec3 DoorAt(int step, int items) {
    const int stepsPerWalk = static_cast<int>(TrackLength(items) / kDoorStep);
    const float sweep = static_cast<float>((step / 7) % 40) / 20.0f - 1.0f;
    // Off the items' grid, so that no step leaves boxes exactly touching (where rounding, not
    // the broadphase, would decide).
    return {sweep * 1.5f, 0.0f, static_cast<float>(step % stepsPerWalk) * kDoorStep + 0.0137f};
}

std::vector<glm::vec3> ItemPlaces(int items) {
    platform::Random random(3);
    std::vector<glm::vec3> places;
    for (int i = 0; i < items; ++i)
        places.push_back({random.Range(-kTrackHalfWidth, kTrackHalfWidth), 0.0f,
                          5.0f + static_cast<float>(i) * kSpacing});
    return places;
}

// Counts the entries that reach the door's triggers.
class EntryCounter : public platform::Component {
public:
    long* entries = nullptr;
    void OnTriggerEntered(platform::Collider&) override { ++*entries; }
};

struct GameTrack {
    platform::World world;
    platform::SceneObject* door = nullptr;
    long entries = 0;

    explicit GameTrack(int items) {
        platform::Scene& scene = world.GetScene();
        for (const glm::vec3& place : ItemPlaces(items)) {
            platform::SceneObject& item = scene.CreateObject("item");
            item.GetTransform().SetPosition(place);
            platform::SceneObject& holder = scene.CreateObject("Collider", &item.GetTransform());
            auto& box = holder.AddComponent<platform::BoxCollider>();
            box.size = kItemSize;
            box.center = {0.0f, kItemSize.y * 0.5f, 0.0f};
            holder.AddComponent<platform::Rigidbody>().useGravity = false;
        }
        door = &scene.CreateObject("door");
        auto& body = door->AddComponent<platform::Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        for (const DoorPart& part : kDoorParts) {
            platform::SceneObject& child = scene.CreateObject("part", &door->GetTransform());
            auto& trigger = child.AddComponent<platform::BoxCollider>();
            trigger.isTrigger = true;
            trigger.size = part.size;
            trigger.center = part.center;
            child.AddComponent<EntryCounter>().entries = &entries;
        }
        door->GetTransform().SetPosition(DoorAt(0, items));
        world.Physics().Step(kStep);  // the first step settles the freshly built track
        entries = 0;
    }
};

// Entries our side found, by item count, for the Bullet run to compare with.
std::map<int, long>& OurEntries() {
    static std::map<int, long> entries;
    return entries;
}

void TriggerDetectionOurs(benchmark::State& state) {
    const int items = static_cast<int>(state.range(0));
    GameTrack track(items);
    platform::PhysicsWorld& physics = track.world.Physics();
    int step = 1;
    for (auto _ : state) {
        track.door->GetTransform().SetPosition(DoorAt(step++, items));
        physics.Step(kStep);
    }
    OurEntries()[items] = track.entries;
    state.counters["entries"] = static_cast<double>(track.entries);
    state.counters["static"] = static_cast<double>(physics.StaticCount());
    state.counters["moving"] = static_cast<double>(physics.MovingCount());
}
BENCHMARK(TriggerDetectionOurs)
    ->Name("TriggerDetection/ours")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->Iterations(kSteps)
    ->Unit(benchmark::kMicrosecond);

#ifdef CLUBDOOR_BENCH_BULLET

btVector3 ToBullet(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}

struct BulletTrack {
    btDbvtBroadphase broadphase;
    long entries = 0;
    std::vector<btBroadphaseProxy*> doorParts;
    std::vector<btBroadphaseProxy*> itemProxies;
    int items;

    explicit BulletTrack(int count) : items(count) {
        // Items only meet door parts, as in the game (triggers meet bodies; the door's parts
        // share one body).
        constexpr int kDoorGroup = 1;
        constexpr int kItemGroup = 2;
        for (const glm::vec3& place : ItemPlaces(count)) {
            const glm::vec3 center = place + glm::vec3(0.0f, kItemSize.y * 0.5f, 0.0f);
            itemProxies.push_back(broadphase.createProxy(
                ToBullet(center - kItemSize * 0.5f), ToBullet(center + kItemSize * 0.5f),
                BOX_SHAPE_PROXYTYPE, nullptr, kItemGroup, kDoorGroup, nullptr));
        }
        const glm::vec3 door = DoorAt(0, count);
        for (const DoorPart& part : kDoorParts) {
            const glm::vec3 center = door + part.center;
            doorParts.push_back(broadphase.createProxy(
                ToBullet(center - part.size * 0.5f), ToBullet(center + part.size * 0.5f),
                BOX_SHAPE_PROXYTYPE, nullptr, kDoorGroup, kItemGroup, nullptr));
        }
        // The tree moves new proxies into its set of still ones a share per update: let it
        // settle the fresh track before it is timed, as our first step settles ours.
        for (int settle = 0; settle < 200; ++settle) broadphase.calculateOverlappingPairs(nullptr);
        broadphase.optimize();
        CountEntries();
        entries = 0;
    }
    ~BulletTrack() {
        for (btBroadphaseProxy* proxy : doorParts) broadphase.destroyProxy(proxy, nullptr);
        for (btBroadphaseProxy* proxy : itemProxies) broadphase.destroyProxy(proxy, nullptr);
    }

    void Step(int step) {
        const glm::vec3 door = DoorAt(step, items);
        for (std::size_t i = 0; i < doorParts.size(); ++i) {
            const glm::vec3 center = door + kDoorParts[i].center;
            const glm::vec3 half = kDoorParts[i].size * 0.5f;
            broadphase.setAabb(doorParts[i], ToBullet(center - half), ToBullet(center + half),
                               nullptr);
        }
        broadphase.calculateOverlappingPairs(nullptr);
        CountEntries();
    }

    // The tree pairs proxies by enlarged boxes and drops pairs lazily: the exact boxes decide,
    // as a narrow phase would. A pair's flag says whether its boxes met in the last step.
    void CountEntries() {
        btBroadphasePairArray& pairs =
            broadphase.getOverlappingPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            btBroadphasePair& pair = pairs[i];
            const bool touching =
                TestAabbAgainstAabb2(pair.m_pProxy0->m_aabbMin, pair.m_pProxy0->m_aabbMax,
                                     pair.m_pProxy1->m_aabbMin, pair.m_pProxy1->m_aabbMax);
            if (touching && pair.m_internalTmpValue == 0) ++entries;
            pair.m_internalTmpValue = touching ? 1 : 0;
        }
    }
};

void TriggerDetectionBullet(benchmark::State& state) {
    const int items = static_cast<int>(state.range(0));
    BulletTrack track(items);
    int step = 1;
    for (auto _ : state) track.Step(step++);
    state.counters["entries"] = static_cast<double>(track.entries);
    const auto ours = OurEntries().find(items);
    if (ours != OurEntries().end() && ours->second != track.entries)
        state.SkipWithError(("Bullet found " + std::to_string(track.entries) + " entries, ours " +
                             std::to_string(ours->second))
                                .c_str());
}
BENCHMARK(TriggerDetectionBullet)
    ->Name("TriggerDetection/bullet")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->Iterations(kSteps)
    ->Unit(benchmark::kMicrosecond);

#endif

#ifdef CLUBDOOR_BENCH_BOX2D

b2AABB PlaneBox(const glm::vec3& center, const glm::vec3& size) {
    b2AABB box;
    box.lowerBound = {center.x - size.x * 0.5f, center.z - size.z * 0.5f};
    box.upperBound = {center.x + size.x * 0.5f, center.z + size.z * 0.5f};
    return box;
}

struct Box2dTrack {
    // A proxy's user data: its exact box, its proxy and whether it is a door part.
    struct Shape {
        b2AABB box;
        int proxy = b2BroadPhase::e_nullProxy;
        bool door = false;
    };
    // A pair the broadphase found, kept until the enlarged boxes part.
    struct Contact {
        Shape* door;
        Shape* item;
        bool touching;
    };

    b2BroadPhase broadphase;
    std::vector<Shape> shapes;
    std::size_t firstDoorPart = 0;
    std::vector<Contact> contacts;
    long entries = 0;
    int items;

    explicit Box2dTrack(int count) : items(count) {
        const std::vector<glm::vec3> places = ItemPlaces(count);
        // Reserved: the proxies keep pointers into it.
        shapes.reserve(places.size() + std::size(kDoorParts));
        for (const glm::vec3& place : places) shapes.push_back({PlaneBox(place, kItemSize)});
        firstDoorPart = shapes.size();
        const glm::vec3 door = DoorAt(0, count);
        for (const DoorPart& part : kDoorParts)
            shapes.push_back({PlaneBox(door + part.center, part.size), 0, true});
        for (Shape& shape : shapes) shape.proxy = broadphase.CreateProxy(shape.box, &shape);
        contacts.reserve(64);
        // The first update pairs the fresh track, as a world's first step does.
        broadphase.UpdatePairs(this);
        Collide();
        entries = 0;
    }

    // Box2D's pair callback: a new pair, unless the contact list has it.
    void AddPair(void* a, void* b) {
        Shape* first = static_cast<Shape*>(a);
        Shape* second = static_cast<Shape*>(b);
        if (first->door == second->door) return;  // the door's parts share one body
        if (!first->door) std::swap(first, second);
        for (const Contact& contact : contacts)
            if (contact.door == first && contact.item == second) return;
        contacts.push_back({first, second, false});
    }

    void Step(int step) {
        const glm::vec3 door = DoorAt(step, items);
        const glm::vec3 before = DoorAt(step - 1, items);
        const b2Vec2 displacement{door.x - before.x, door.z - before.z};
        for (std::size_t i = 0; i < std::size(kDoorParts); ++i) {
            Shape& shape = shapes[firstDoorPart + i];
            shape.box = PlaneBox(door + kDoorParts[i].center, kDoorParts[i].size);
            broadphase.MoveProxy(shape.proxy, shape.box, displacement);
        }
        broadphase.UpdatePairs(this);
        Collide();
    }

    // As Box2D's contact manager: a contact whose enlarged boxes parted is dropped; the others
    // test their exact boxes.
    void Collide() {
        std::size_t kept = 0;
        for (Contact& contact : contacts) {
            if (!broadphase.TestOverlap(contact.door->proxy, contact.item->proxy)) continue;
            const bool touching = b2TestOverlap(contact.door->box, contact.item->box);
            if (touching && !contact.touching) ++entries;
            contact.touching = touching;
            contacts[kept++] = contact;
        }
        contacts.resize(kept);
    }
};

void TriggerDetectionBox2d(benchmark::State& state) {
    const int items = static_cast<int>(state.range(0));
    Box2dTrack track(items);
    int step = 1;
    for (auto _ : state) track.Step(step++);
    state.counters["entries"] = static_cast<double>(track.entries);
    const auto ours = OurEntries().find(items);
    if (ours != OurEntries().end() && ours->second != track.entries)
        state.SkipWithError(("Box2D found " + std::to_string(track.entries) + " entries, ours " +
                             std::to_string(ours->second))
                                .c_str());
}
BENCHMARK(TriggerDetectionBox2d)
    ->Name("TriggerDetection/box2d")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->Iterations(kSteps)
    ->Unit(benchmark::kMicrosecond);

#endif

struct FlatTrack {
    platform::World world;
    platform::SceneObject* door = nullptr;

    explicit FlatTrack(int items) {
        platform::Scene& scene = world.GetScene();
        platform::Random random(3);
        const float length = static_cast<float>(items) * 0.5f;
        for (int i = 0; i < items; ++i) {
            platform::SceneObject& item = scene.CreateObject("item");
            item.GetTransform().SetPosition(
                {random.Range(-3.0f, 3.0f), 0.0f, random.Range(0.0f, length)});
            item.AddComponent<platform::BoxCollider>().size = {0.6f, 1.8f, 0.6f};
            item.AddComponent<platform::Rigidbody>().isKinematic = true;
        }
        door = &scene.CreateObject("door");
        auto& trigger = door->AddComponent<platform::BoxCollider>();
        trigger.isTrigger = true;
        trigger.size = {2.0f, 3.0f, 0.5f};
        door->AddComponent<platform::Rigidbody>().isKinematic = true;
        // A wall on each side of the track, as long as the track.
        for (float side : {-4.0f, 4.0f}) {
            platform::SceneObject& wall = scene.CreateObject("wall");
            wall.GetTransform().SetPosition({side, 0.0f, length * 0.5f});
            auto& box = wall.AddComponent<platform::BoxCollider>();
            box.isTrigger = true;
            box.size = {0.5f, 3.0f, length};
        }
    }
};

void PhysicsStepOnTrack(benchmark::State& state) {
    FlatTrack track(static_cast<int>(state.range(0)));
    platform::PhysicsWorld& physics = track.world.Physics();
    physics.Step(kStep);  // the first step sorts the freshly built track
    float z = 0.0f;
    for (auto _ : state) {
        z += 0.1f;
        track.door->GetTransform().SetPosition({0.0f, 0.0f, z});
        physics.Step(kStep);
    }
}
BENCHMARK(PhysicsStepOnTrack)->Arg(1000)->Arg(10000)->MinTime(0.1);

void FirstStepAfterBuilding(benchmark::State& state) {
    std::optional<FlatTrack> track;
    for (auto _ : state) {
        state.PauseTiming();
        track.reset();
        track.emplace(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        track->world.Physics().Step(kStep);
    }
}
BENCHMARK(FirstStepAfterBuilding)->Arg(1000)->Arg(10000)->MinTime(0.05);

}  // namespace

BENCHMARK_MAIN();
