// Cost of one physics step on a long track: thousands of items, each a solid box with a
// kinematic body, spread along z, with the door (a kinematic trigger) moving down the track.
// The time per step should grow close to linearly with the number of items.

#include <optional>

#include <benchmark/benchmark.h>

#include "platform/box_collider.h"
#include "platform/physics_world.h"
#include "platform/random.h"
#include "platform/rigidbody.h"
#include "platform/scene.h"
#include "platform/world.h"

namespace {

struct Track {
    platform::World world;
    platform::SceneObject* door = nullptr;

    explicit Track(int items) {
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
    Track track(static_cast<int>(state.range(0)));
    platform::PhysicsWorld& physics = track.world.Physics();
    physics.Step(1.0f / 60.0f);  // the first step sorts the freshly built track
    float z = 0.0f;
    for (auto _ : state) {
        z += 0.1f;
        track.door->GetTransform().SetPosition({0.0f, 0.0f, z});
        physics.Step(1.0f / 60.0f);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(PhysicsStepOnTrack)->RangeMultiplier(2)->Range(500, 8000)->MinTime(0.1)->Complexity();

void FirstStepAfterBuilding(benchmark::State& state) {
    std::optional<Track> track;
    for (auto _ : state) {
        state.PauseTiming();
        track.reset();
        track.emplace(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        track->world.Physics().Step(1.0f / 60.0f);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(FirstStepAfterBuilding)
    ->RangeMultiplier(4)
    ->Range(500, 8000)
    ->MinTime(0.05)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
