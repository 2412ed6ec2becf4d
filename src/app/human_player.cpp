#include "app/human_player.h"

#include <algorithm>
#include <cmath>

#include "app/options.h"
#include "level_content/item.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/bounds.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/world.h"

namespace app {
namespace {

// A person does not foresee where the door will be perfectly: the plan looks this share of the
// reaction distance ahead of the door.
constexpr float kAnticipation = 0.8f;
// Seconds the finger takes to correct an aim the eye sees is off.
constexpr float kCorrectionSeconds = 0.5f;
// A plan that moves further than this from the last one is a new aim, with a new error.
constexpr float kNewAimDistance = 0.4f;
// Plans are kept at most this often (a window may step far faster than the eye changes its
// mind) and for at most this many moments.
constexpr double kPlanInterval = 1.0 / 120.0;
constexpr std::size_t kPlanCapacity = 512;

}  // namespace

HumanTraits HumanTraitsOf(const Options& options) {
    HumanTraits traits;
    traits.reactionSeconds = static_cast<float>(options.reactionMs) / 1000.0f;
    return traits;
}

HumanPlayer::HumanPlayer(std::uint64_t seed, SteeringGeometry geometry, HumanTraits traits)
    : geometry_(geometry), traits_(traits), random_(seed ^ 0x4a7e4a7eULL) {
    traits_.reactionSeconds = std::clamp(traits_.reactionSeconds, 0.0f, 2.0f);
    plans_.resize(kPlanCapacity);
    // Room for a crowded view, so that steering does not allocate once it has seen one.
    memory_.reserve(256);
    judged_.reserve(256);
    inView_.reserve(256);
}

float HumanPlayer::ChooseX(platform::World& world, const platform::Transform& door,
                           const platform::Transform* itemParent) {
    const float dt = world.GetTime().deltaTime;
    now_ += dt;
    const glm::vec3 doorPosition = door.Position();
    if (!started_) {
        started_ = true;
        handX_ = lastPlan_ = doorPosition.x;
        lastDoorZ_ = doorPosition.z;
    }
    const float forwardSpeed = dt > 0.0f ? (doorPosition.z - lastDoorZ_) / dt : 0.0f;
    lastDoorZ_ = doorPosition.z;

    judged_.clear();
    inView_.clear();
    if (itemParent)
        Look(world, door, *itemParent,
             kAnticipation * std::max(forwardSpeed, 0.0f) * traits_.reactionSeconds);
    const float plan = BestDoorX(judged_, handX_, geometry_);
    if (std::abs(plan - lastPlan_) > kNewAimDistance) {
        aimError_ = AimError();
        aimStart_ = now_;
    }
    lastPlan_ = plan;
    // The eye sees the door off its mark and the finger corrects, a little later.
    const float correction =
        std::clamp(static_cast<float>(now_ - aimStart_) / kCorrectionSeconds, 0.0f, 1.0f);
    const float aimed = plan + aimError_ * (1.0f - correction);

    const bool due =
        planCount_ == 0 ||
        now_ - plans_[(planStart_ + planCount_ - 1) % kPlanCapacity].time >= kPlanInterval;
    if (due) {
        if (planCount_ == kPlanCapacity) {
            planStart_ = (planStart_ + 1) % kPlanCapacity;
            --planCount_;
        }
        plans_[(planStart_ + planCount_) % kPlanCapacity] = {now_, aimed};
        ++planCount_;
    }

    const float target = std::clamp(PlannedX(now_ - traits_.reactionSeconds, handX_),
                                    -geometry_.trackLimits, geometry_.trackLimits);
    const float reach = traits_.handSpeed * dt;
    handX_ += std::clamp(target - handX_, -reach, reach);
    return handX_;
}

void HumanPlayer::Look(platform::World& world, const platform::Transform& door,
                       const platform::Transform& itemParent, float anticipation) {
    for (Memory& memory : memory_) memory.inViewNow = false;
    const platform::Camera* camera = world.GetScene().MainCamera();
    if (camera) {
        const float doorZ = door.Position().z;
        // In child order, so that the misjudgements are drawn in the same order every run.
        for (const platform::Transform* child : itemParent.Children()) {
            const platform::SceneObject& object = child->GetObject();
            if (!object.ActiveInHierarchy()) continue;
            const Item* item = object.GetComponent<Item>();
            if (!item || !item->collider || !item->collider->Enabled()) continue;
            const platform::Bounds bounds = item->collider->WorldBounds();
            const glm::vec3 centre = 0.5f * (bounds.min + bounds.max);
            const glm::vec3 onScreen = camera->WorldToViewportPoint(centre);
            const bool inView = onScreen.z > camera->nearClip && onScreen.z < camera->farClip &&
                                onScreen.x >= 0.0f && onScreen.x <= 1.0f && onScreen.y >= 0.0f &&
                                onScreen.y <= 1.0f;
            if (!inView) continue;
            inView_.push_back(object.Id());
            Memory& memory = Remember(object.Id(), item->CoolnessValue());
            if (memory.overlooked) continue;
            const float weight =
                AheadWeight(child->Position().z - doorZ - anticipation, geometry_.lookAhead);
            if (weight <= 0.0f) continue;
            judged_.push_back(
                {centre.x, 0.5f * (bounds.max.x - bounds.min.x), memory.judgedCoolness, weight});
        }
    }
    // What has left the view is forgotten; should it come back, it is judged afresh.
    std::erase_if(memory_, [](const Memory& memory) { return !memory.inViewNow; });
}

HumanPlayer::Memory& HumanPlayer::Remember(platform::ObjectId item, int coolness) {
    for (Memory& memory : memory_)
        if (memory.item == item) {
            memory.inViewNow = true;
            return memory;
        }
    Memory memory;
    memory.item = item;
    memory.judgedCoolness = coolness;
    memory.inViewNow = true;
    const float draw = random_.Value();
    if (draw < 0.5f * traits_.misjudgeChance)
        memory.judgedCoolness = coolness >= 1 ? -coolness : 2;  // the opposite kind
    else if (draw < traits_.misjudgeChance)
        memory.overlooked = true;
    memory_.push_back(memory);
    return memory_.back();
}

float HumanPlayer::AimError() {
    // The sum of three uniform draws on [-1, 1] is about normal with a deviation of 1.
    const float sum =
        random_.Range(-1.0f, 1.0f) + random_.Range(-1.0f, 1.0f) + random_.Range(-1.0f, 1.0f);
    return traits_.aimSpread * sum;
}

// The newest plan made at or before `moment`, or `fallback` when none was; the plans before it
// are dropped, as the finger has answered them.
float HumanPlayer::PlannedX(double moment, float fallback) {
    while (planCount_ > 1 && plans_[(planStart_ + 1) % kPlanCapacity].time <= moment) {
        planStart_ = (planStart_ + 1) % kPlanCapacity;
        --planCount_;
    }
    if (planCount_ == 0 || plans_[planStart_].time > moment) return fallback;
    return plans_[planStart_].x;
}

}  // namespace app
