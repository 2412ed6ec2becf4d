// Posing people, as a frame of the window poses every body in sight.
//
// BodyPose/table/N: N people (half cool, half lame, each a figure as the game builds it), each
// posed once an iteration by BodyPose::Pose, which reads its motion's table and blends the two
// nearest points. BodyPose/angles/N: the same people posed the way a frame posed them before
// the tables, from the motion's angles (six Euler-to-quaternion turns with their sines and
// cosines), written to the same joints. Motions and times differ from person to person and
// from iteration to iteration, the same on both sides.

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "effects/body_pose.h"
#include "effects/figure_look.h"
#include "platform/core/scene.h"
#include "platform/render/material.h"
#include "platform/world.h"

namespace {

struct Crowd {
    platform::World world;
    std::vector<BodyPose*> people;

    explicit Crowd(int count) {
        const auto material = std::make_shared<platform::Material>();
        platform::Scene::BuildScope build(world.GetScene());
        for (int i = 0; i < count; ++i) {
            platform::SceneObject& body = world.GetScene().CreateObject("person");
            FigureStyle style;
            style.cool = i % 2 == 0;
            BodyPose* pose = BuildFigure(body, style, material, {}).pose;
            pose->phase = static_cast<float>(i % 17) / 17.0f;
            people.push_back(pose);
        }
    }
};

BodyPose::Motion MotionFor(std::size_t person) {
    return static_cast<BodyPose::Motion>(person % 5);
}

void Apply(BodyPose& pose, const BodyPose::Joints& joints) {
    glm::vec3 hips = pose.hips->LocalPosition();
    hips.y = pose.hipHeight + joints.bob;
    pose.hips->SetLocalPosition(hips);
    pose.spine->SetLocalRotation(joints.spine);
    pose.head->SetLocalRotation(joints.head);
    pose.leftArm->SetLocalRotation(joints.leftArm);
    pose.rightArm->SetLocalRotation(joints.rightArm);
    pose.leftLeg->SetLocalRotation(joints.leftLeg);
    pose.rightLeg->SetLocalRotation(joints.rightLeg);
}

void BodyPoseTable(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    float cycle = 0.0f;
    for (auto _ : state) {
        cycle += 1.0f / 48.0f;
        for (std::size_t i = 0; i < crowd.people.size(); ++i)
            crowd.people[i]->Pose(MotionFor(i), cycle);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BodyPoseTable)->Name("BodyPose/table")->Arg(100)->Unit(benchmark::kMicrosecond);

void BodyPoseAngles(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    float cycle = 0.0f;
    for (auto _ : state) {
        cycle += 1.0f / 48.0f;
        for (std::size_t i = 0; i < crowd.people.size(); ++i) {
            BodyPose& pose = *crowd.people[i];
            const float turn = cycle + pose.phase - std::floor(cycle + pose.phase);
            Apply(pose, BodyPose::PoseFromAngles(MotionFor(i), turn, pose.slouch));
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BodyPoseAngles)->Name("BodyPose/angles")->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
