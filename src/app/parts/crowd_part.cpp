/*
 * Puts the club's dancers, stage, lit floor and confetti under one object at the end of the track.
 * The crowd controller and the floor get the same coolness pointers and win share, so both work
 * from the same run. The handles returned let the caller reach those two.
 */
#include "app/parts/crowd_part.h"

#include "app/procedural_assets.h"
#include "app/scene_building.h"
#include "gameplay/crowd_controller.h"
#include "platform/animation/animator.h"
#include "platform/core/transform.h"

#include "app/club_look.h"
#include "effects/dance_floor_pulse.h"

namespace app {

// def.endTrack is dereferenced at once, so it must be set by the time this runs.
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
        auto& animator = member.AddComponent<platform::Animator>();
        animator.controller = animatorController;
        crowd.crowdAnimators.emplace_back(animator);
        DressCrowdMember(member, i, platform::Ref<platform::Animator>(animator));
    }
    // The stage dancer shares the members' animator controller but stays out of crowdAnimators;
    // the crowd reaches her through stageGirl.
    SceneObject& stageGirl = Child(crowdObject, "StageGirl");
    auto& stageAnimator = stageGirl.AddComponent<platform::Animator>();
    stageAnimator.controller = animatorController;
    // Members take indices from 0 (0 to 5 for six), so -1 can't collide with one.
    DressCrowdMember(stageGirl, -1, platform::Ref<platform::Animator>(stageAnimator));
    BuildStage(crowdObject);
    DanceFloorPulse& floor = BuildClubInterior(crowdObject);
    floor.coolness = def.coolness;
    floor.totalCoolness = def.totalCoolness;
    floor.winShare = def.winFilterPercentage;
    crowd.stageGirl = platform::Ref<platform::Animator>(stageAnimator);
    SceneObject& confetti = Child(crowdObject, "Confetti");
    AddBurst(confetti, 120, {1.0f, 0.4f, 0.8f, 1.0f}, 4.0f);
    crowd.confetti = platform::Ref<SceneObject>(confetti);
    return {crowd, platform::Ref<DanceFloorPulse>(floor)};
}

}  // namespace app
