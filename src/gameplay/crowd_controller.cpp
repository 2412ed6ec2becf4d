/*
 * Turns the run's final score into one animator trigger for the crowd and the stage dancer. The
 * share is compared with the threshold to pick cheer or sad, and both go through React, which
 * switches the objects on before it sets their triggers. ResetCrowd puts confetti and dancers back
 * for the next run. Empty animator and confetti references are skipped.
 */
#include "gameplay/crowd_controller.h"

#include <string_view>

#include "gameplay/coolness_share.h"
#include "platform/animation/animator.h"
#include "platform/core/scene_object.h"
#include "platform/render/particle_system.h"

namespace {

void SetMemberActive(const platform::Ref<platform::Animator>& member, bool active) {
    if (platform::Animator* animator = member.Get()) animator->GetObject().SetActive(active);
}

platform::ParticleSystem* ConfettiSystem(const platform::Ref<platform::SceneObject>& confetti) {
    platform::SceneObject* object = confetti.Get();
    return object ? object->GetComponent<platform::ParticleSystem>() : nullptr;
}

}  // namespace

void CrowdController::OnStart() {
    ResetCrowd();
}

void CrowdController::ResetCrowd() {
    if (platform::ParticleSystem* system = ConfettiSystem(confetti)) system->Stop();
    if (platform::SceneObject* object = confetti.Get()) object->SetActive(false);
    ActivateCrowd();
    for (const auto& member : crowdAnimators)
        if (platform::Animator* animator = member.Get()) animator->SetTrigger(kIdleTrigger);
    if (platform::Animator* animator = stageGirl.Get()) animator->SetTrigger(kIdleTrigger);
}

void CrowdController::ActivateCrowd() {
    for (const auto& member : crowdAnimators) SetMemberActive(member, true);
    SetMemberActive(stageGirl, true);
}

void CrowdController::EnableEndCrowd(float percentage) {
    // A share equal to the threshold cheers: at 0.5, a score of 10 out of 20 cheers and 9 out of
    // 20 (0.45) turns sad.
    if (percentage < winFilterPercentage->Value())
        SadCrowd();
    else
        CheerCrowd();
}

void CrowdController::ReactToRunScore() {
    // A total of 0 or less gives share 0, which is sad for any threshold above 0.
    EnableEndCrowd(CoolnessShare(coolness->Value(), totalCoolness->Value()));
}

void CrowdController::CheerCrowd() {
    React(kCheerTrigger);
}

void CrowdController::SadCrowd() {
    React(kSadTrigger);
}

void CrowdController::IdleCrowd() {
    React(kIdleTrigger);
}

void CrowdController::React(const char* trigger) {
    // ResetCrowd leaves this component's own object as it is, so a reaction switches it on here.
    GetObject().SetActive(true);
    ActivateCrowd();
    // Confetti celebrates; a lost level gets none.
    if (std::string_view(trigger) == kCheerTrigger) {
        // ResetCrowd left this object off, so it is switched on before the system plays.
        if (platform::SceneObject* object = confetti.Get()) object->SetActive(true);
        if (platform::ParticleSystem* system = ConfettiSystem(confetti)) system->Play();
    }
    for (const auto& member : crowdAnimators)
        if (platform::Animator* animator = member.Get()) animator->SetTrigger(trigger);
    if (platform::Animator* animator = stageGirl.Get()) animator->SetTrigger(trigger);
}
