#include "effects/body_pose.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <mutex>
#include <numbers>

#include "platform/animation/animator.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/draw_registry.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_fog.h"
#include "platform/render_backend.h"
#include "platform/world.h"

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

bool SameName(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && b[i] == '\0';
}

void Turn(const platform::Ref<platform::Transform>& joint, const glm::quat& rotation) {
    if (platform::Transform* transform = joint.Get()) transform->SetLocalRotation(rotation);
}

// Rotations at a point of the cycle and the next, blended: the points are 5.6 degrees of the
// cycle apart, where a limb turns by at most a few degrees, so the blend, once normalised
// (the joint's transform normalises what it is given), stays within a tenth of a degree of the
// pose worked out from the angles.
glm::quat Blend(const glm::quat& from, const glm::quat& to, float weight) {
    const glm::quat near = glm::dot(from, to) < 0.0f ? -to : to;
    return from * (1.0f - weight) + near * weight;
}

constexpr int kMotions = 5;
constexpr int kPoints = 64;
// Postures the program keeps tables for (the game has two: cool and lame).
constexpr int kTables = 4;

}  // namespace

struct BodyPose::PoseTable {
    float slouch = 0.0f;
    // Each motion's poses at kPoints + 1 points of its cycle (the last one is the first again).
    Joints poses[kMotions][kPoints + 1];
};

const BodyPose::PoseTable* BodyPose::TableFor(float slouch) {
    // Static storage: a table costs no allocation whenever it is made, also in play.
    static PoseTable tables[kTables];
    static int made = 0;
    static std::mutex guard;
    const std::lock_guard<std::mutex> lock(guard);
    for (int i = 0; i < made; ++i)
        if (tables[i].slouch == slouch) return &tables[i];
    if (made == kTables || !std::isfinite(slouch)) return nullptr;
    PoseTable& table = tables[made++];
    table.slouch = slouch;
    for (int motion = 0; motion < kMotions; ++motion)
        for (int point = 0; point <= kPoints; ++point)
            table.poses[motion][point] = PoseFromAngles(
                static_cast<Motion>(motion), static_cast<float>(point % kPoints) / kPoints, slouch);
    return &table;
}

BodyPose::Motion BodyPose::MotionOf(const std::string& stateName) {
    if (SameName(stateName, "Walk")) return Motion::Walk;
    if (SameName(stateName, "Dance")) return Motion::Dance;
    if (SameName(stateName, "cheer")) return Motion::Cheer;
    if (SameName(stateName, "sad")) return Motion::Sulk;
    return Motion::Idle;
}

void BodyPose::OnLateUpdate() {
    // A body the fog hides is not posed: nothing but its look depends on the pose, and it is
    // posed again in the frame it comes back within sight (its animator's time is exact).
    if (const platform::Camera* camera = GetScene().MainCamera()) {
        const glm::vec3 offset = GetTransform().Position() - camera->GetTransform().Position();
        constexpr float kReach = platform::kFogEnd + kSightMargin;
        if (glm::dot(offset, offset) > kReach * kReach) {
            if (sleepOutOfSight) {
                GetScene().SleepLateUpdatesOutOfSight(*this, GetTransform().Position(), kReach);
                // Asleep it stands still, so its parts cannot come into view before it wakes:
                // a frame of the window need not even cull them.
                if (GetScene().GetWorld().Renderer().LooksSeen()) ParkRenderers(true);
            }
            return;
        }
    }
    if (parked_) ParkRenderers(false);
    // Where nobody sees the pictures (headless runs) no pose is made: nothing in the game
    // reads one, which the headless lines and traces show by being the same either way.
    if (!GetScene().GetWorld().Renderer().LooksSeen()) return;
    const platform::Animator* playing = animator.Get();
    float cycle = 0.0f;
    if (playing) {
        // Names change rarely; a short string compare keeps the frame free of lookups.
        if (playing->CurrentStateName() != stateName_) {
            stateName_ = playing->CurrentStateName();
            motion_ = MotionOf(stateName_);
        }
        cycle = playing->NormalizedTime();
    }
    Pose(playing ? motion_ : Motion::Idle, cycle);
}

void BodyPose::WakeUp() {
    GetScene().WakeLateUpdates(*this);
    if (parked_) ParkRenderers(false);
}

void BodyPose::ParkRenderers(bool park) {
    parked_ = park;
    platform::DrawRegistry& draws = GetScene().GetWorld().Draws();
    // The body's few objects, walked by hand: no list is built and no scene walk counted.
    const auto visit = [&](const auto& self, platform::Transform& at) -> void {
        for (const auto& component : at.GetObject().Components()) {
            if (component->Kind() != platform::ComponentKind::Renderer) continue;
            auto& renderer = static_cast<platform::Renderer&>(*component);
            if (park)
                draws.Park(renderer);
            else
                draws.Unpark(renderer);
        }
        for (platform::Transform* child : at.Children()) self(self, *child);
    };
    visit(visit, GetTransform());
}

void BodyPose::Pose(Motion motion, float cycle) {
    const float turn = cycle + phase - std::floor(cycle + phase);
    // The body's slouch rarely changes; the table is looked up again only when it does.
    if (!(slouch == tableSlouch_)) {
        table_ = TableFor(slouch);
        tableSlouch_ = slouch;
    }
    Joints joints;
    const float along = turn * kPoints;
    // A time that is not a number (a broken clip) falls through to the angles, which pose it
    // as they always did.
    const bool onTable = table_ && along >= 0.0f && along <= static_cast<float>(kPoints);
    const int point = onTable ? std::min(static_cast<int>(along), kPoints - 1) : 0;
    const float weight = along - static_cast<float>(point);
    if (!onTable) {
        joints = PoseFromAngles(motion, turn, slouch);
    } else if (weight == 0.0f) {
        // On a point (a pose at a cycle's start, as a new body's first): the table's own.
        joints = table_->poses[static_cast<int>(motion)][point];
    } else {
        const Joints& a = table_->poses[static_cast<int>(motion)][point];
        const Joints& b = table_->poses[static_cast<int>(motion)][point + 1];
        joints.spine = Blend(a.spine, b.spine, weight);
        joints.head = Blend(a.head, b.head, weight);
        joints.leftArm = Blend(a.leftArm, b.leftArm, weight);
        joints.rightArm = Blend(a.rightArm, b.rightArm, weight);
        joints.leftLeg = Blend(a.leftLeg, b.leftLeg, weight);
        joints.rightLeg = Blend(a.rightLeg, b.rightLeg, weight);
        joints.bob = a.bob + (b.bob - a.bob) * weight;
    }
    if (platform::Transform* hipsTransform = hips.Get()) {
        glm::vec3 position = hipsTransform->LocalPosition();
        position.y = hipHeight + joints.bob;
        hipsTransform->SetLocalPosition(position);
    }
    Turn(spine, joints.spine);
    Turn(head, joints.head);
    Turn(leftArm, joints.leftArm);
    Turn(rightArm, joints.rightArm);
    Turn(leftLeg, joints.leftLeg);
    Turn(rightLeg, joints.rightLeg);
}

BodyPose::Joints BodyPose::PoseFromAngles(Motion motion, float turn, float slouch) {
    const float t = turn * kTau;
    const float s = std::sin(t);
    const float c = std::cos(t);
    // The posture under every motion: a positive pitch leans forward.
    const float lean = -4.0f + 22.0f * slouch;
    const float headDown = -6.0f + 24.0f * slouch;
    // Cool arms swing a little out from the body; lame ones hang in front of it.
    const float armOut = 10.0f - 6.0f * slouch;
    const float armForward = -4.0f * slouch;
    float bob = 0.0f;
    glm::vec3 spineTurn{lean, 0.0f, 0.0f};
    glm::vec3 headTurn{headDown, 0.0f, 0.0f};
    glm::vec3 left{armForward, 0.0f, -armOut};
    glm::vec3 right{armForward, 0.0f, armOut};
    glm::vec3 leftLegTurn{0.0f};
    glm::vec3 rightLegTurn{0.0f};
    switch (motion) {
        case Motion::Idle:
            // Breathing: the chest rises and the arms drift with it.
            spineTurn.x += 2.0f * s;
            headTurn.x -= 1.5f * s;
            left.z -= 2.0f * (1.0f + s);
            right.z += 2.0f * (1.0f + s);
            break;
        case Motion::Walk:
            leftLegTurn.x = 28.0f * s;
            rightLegTurn.x = -28.0f * s;
            left.x += -26.0f * s * (1.0f - 0.5f * slouch);
            right.x += 26.0f * s * (1.0f - 0.5f * slouch);
            bob = 0.04f * std::abs(c);
            break;
        case Motion::Dance: {
            // Arms pump overhead in turn while the hips bounce and sway.
            const float pump = 0.5f + 0.5f * s;
            left = {-20.0f * c, 0.0f, -95.0f - 55.0f * pump};
            right = {20.0f * c, 0.0f, 95.0f + 55.0f * (1.0f - pump)};
            spineTurn.z = 8.0f * c;
            spineTurn.y = 12.0f * s;
            headTurn.x = -8.0f + 10.0f * std::abs(s);
            leftLegTurn.x = -12.0f * std::max(0.0f, s);
            rightLegTurn.x = -12.0f * std::max(0.0f, -s);
            bob = 0.06f * std::abs(s);
            break;
        }
        case Motion::Cheer: {
            // Both arms up, waving, with a jump on every beat.
            left = {-10.0f, 0.0f, -150.0f - 15.0f * s};
            right = {-10.0f, 0.0f, 150.0f - 15.0f * s};
            spineTurn.x = -8.0f;
            headTurn.x = -15.0f;
            bob = 0.12f * std::abs(s);
            break;
        }
        case Motion::Sulk:
            // Head hung, shoulders dropped, swaying slowly from foot to foot.
            spineTurn = {20.0f, 0.0f, 4.0f * s};
            headTurn = {35.0f, 6.0f * s, 0.0f};
            left = {4.0f, 0.0f, -2.0f};
            right = {4.0f, 0.0f, 2.0f};
            bob = -0.03f;
            break;
    }
    Joints joints;
    joints.spine = platform::QuatFromEuler(spineTurn);
    joints.head = platform::QuatFromEuler(headTurn);
    joints.leftArm = platform::QuatFromEuler(left);
    joints.rightArm = platform::QuatFromEuler(right);
    joints.leftLeg = platform::QuatFromEuler(leftLegTurn);
    joints.rightLeg = platform::QuatFromEuler(rightLegTurn);
    joints.bob = bob;
    return joints;
}
