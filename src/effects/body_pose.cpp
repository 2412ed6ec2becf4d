#include "effects/body_pose.h"

#include <algorithm>
#include <cctype>
#include <cmath>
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

void Turn(const platform::Ref<platform::Transform>& joint, const glm::vec3& eulerDegrees) {
    if (platform::Transform* transform = joint.Get())
        transform->SetLocalRotation(platform::QuatFromEuler(eulerDegrees));
}

}  // namespace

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
    const float t = (cycle + phase - std::floor(cycle + phase)) * kTau;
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
    if (platform::Transform* hipsTransform = hips.Get()) {
        glm::vec3 position = hipsTransform->LocalPosition();
        position.y = hipHeight + bob;
        hipsTransform->SetLocalPosition(position);
    }
    Turn(spine, spineTurn);
    Turn(head, headTurn);
    Turn(leftArm, left);
    Turn(rightArm, right);
    Turn(leftLeg, leftLegTurn);
    Turn(rightLeg, rightLegTurn);
}
