#include "app/parts/crowd_part.h"

#include "app/procedural_assets.h"
#include "app/scene_building.h"
#include "gameplay/crowd_controller.h"
#include "platform/animator.h"
#include "platform/transform.h"

namespace app {

CrowdHandles BuildCrowd(const CrowdDef& def) {
    using platform::SceneObject;
    SceneObject& crowdObject = Child(*def.endTrack, "Crowd");
    auto& crowd = crowdObject.AddComponent<CrowdController>();
    crowd.winFilterPercentage = def.winFilterPercentage;
    crowd.coolness = def.coolness;
    crowd.totalCoolness = def.totalCoolness;
    const auto animatorController = CrowdAnimatorController();
    for (int i = 0; i < def.members; ++i) {
        SceneObject& member = Child(crowdObject, "CrowdMember");
        member.GetTransform().SetLocalPosition({-2.5f + i * 1.0f, 0.0f, 10.0f + (i % 2) * 0.8f});
        auto& animator = member.AddComponent<platform::Animator>();
        animator.controller = animatorController;
        crowd.crowdAnimators.emplace_back(animator);
    }
    SceneObject& stageGirl = Child(crowdObject, "StageGirl");
    stageGirl.GetTransform().SetLocalPosition({0.0f, 0.6f, 12.0f});
    auto& stageAnimator = stageGirl.AddComponent<platform::Animator>();
    stageAnimator.controller = animatorController;
    crowd.stageGirl = platform::Ref<platform::Animator>(stageAnimator);
    SceneObject& confetti = Child(crowdObject, "Confetti");
    AddBurst(confetti, 120, {1.0f, 0.4f, 0.8f, 1.0f}, 4.0f);
    crowd.confetti = platform::Ref<SceneObject>(confetti);
    return {crowd};
}

}  // namespace app
