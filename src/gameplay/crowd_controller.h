#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "shared/shared_variable.h"

namespace platform {
class Animator;
class SceneObject;
}  // namespace platform

/// The club's crowd and stage dancer: in the club from the start of a run (so nobody appears as
/// the door arrives), dancing idly; at the end everyone cheers under a confetti burst when the
/// reached share is at or above `winFilterPercentage` and turns sad, with no confetti, otherwise.
class CrowdController : public platform::Component {
public:
    static constexpr const char* kCheerTrigger = "cheer";
    static constexpr const char* kSadTrigger = "sad";
    static constexpr const char* kIdleTrigger = "idle";

    /// One per crowd member; a member's object is its animator's object.
    std::vector<platform::Ref<platform::Animator>> crowdAnimators;
    /// Carries the confetti particle system.
    platform::Ref<platform::SceneObject> confetti;
    platform::Ref<platform::Animator> stageGirl;
    /// Threshold the end share is compared with. Required.
    ConstFloat* winFilterPercentage = nullptr;
    /// The run's score and the level's total, read when the run ends. Required.
    SharedInt* coolness = nullptr;
    SharedInt* totalCoolness = nullptr;

    platform::RequiredReferences Required() const override {
        return {platform::Require("winFilterPercentage", winFilterPercentage),
                platform::Require("coolness", coolness),
                platform::Require("totalCoolness", totalCoolness)};
    }

    void OnStart() override;

    /// For a new run: stops and hides the confetti, shows every crowd member and the stage
    /// dancer and sends them back to idle.
    void ResetCrowd();
    /// Shows every crowd member, then the stage dancer.
    void ActivateCrowd();
    /// Cheers when `percentage` >= winFilterPercentage, else turns sad.
    void EnableEndCrowd(float percentage);
    /// The end of a run: reacts to the share the score reached of the level's total.
    void ReactToRunScore();

private:
    void CheerCrowd();
    void SadCrowd();
    /// Kept with the other reactions for the scene data; the game does not call it.
    void IdleCrowd();
    void React(const char* trigger);
};
