#include "effects/fade_manager_behaviour.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/world.h"

namespace Varnock::Managers {

namespace {
constexpr const char* kProgress = "_Progress";
}

void FadeManagerBehaviour::OnCreate() {
    platform::Image* found = GetObject().GetComponentInChildren<platform::Image>();
    image = found;
    if (!found) return;
    found->material = fadeMaterial;
    if (!startFaded || !startFaded->Value()) {
        found->GetObject().SetActive(false);
        return;
    }
    SetProgress(1.0f);
    found->GetObject().SetActive(true);
}

void FadeManagerBehaviour::SetProgress(float progress) {
    if (platform::Image* shown = image.Get())
        if (platform::Material* material = shown->GetMaterial())
            material->SetFloat(kProgress, progress);
}

void FadeManagerBehaviour::StartFadeIn(Signal* onComplete) {
    fadeCompleted = onComplete;
    StartFade(true);
}

void FadeManagerBehaviour::StartFadeOut(Signal* onComplete) {
    fadeCompleted = onComplete;
    StartFade(false);
}

void FadeManagerBehaviour::StartFade(bool fadeInRequested) {
    // A fade-in while `startFaded` is set has nothing to animate, so it uses up the flag and
    // reports completion a frame later.
    if (startFaded && startFaded->Value() && fadeInRequested) {
        startFaded->SetValue(false);
        StartRoutine(FadeCompletedNextFrame());
        return;
    }
    fadeIn = fadeInRequested;
    SetEnabled(true);
    if (platform::Image* shown = image.Get()) shown->GetObject().SetActive(true);
    time = 0.0f;
}

platform::Routine FadeManagerBehaviour::FadeCompletedNextFrame() {
    co_await platform::NextFrame{};
    if (fadeCompleted) fadeCompleted->Raise();
}

void FadeManagerBehaviour::OnUpdate() {
    const float end = transition.LastKeyTime();
    // A speed factor of 0 or less would never reach the end: such a fade ends on its first
    // frame. A paused game (a frame step of 0) only holds it.
    const float speed = TimeScale();
    time = speed > 0.0f ? std::min(time + GetWorld().GetTime().deltaTime * speed, end) : end;
    const float progress = transition.Evaluate(time);
    SetProgress(fadeIn ? progress : 1.0f - progress);
    // Only the end of the curve ends a fade: a frame that does not move time (the game paused)
    // leaves it running instead of reporting it done.
    if (time != end) return;
    SetEnabled(false);
    if (fadeIn) {
        if (fadeCompleted) fadeCompleted->Raise();
    } else if (platform::Image* shown = image.Get()) {
        shown->GetObject().SetActive(false);
    }
}

void FadeManagerBehaviour::OnDestroy() {
    SetProgress(0.0f);
    // SetProgress does nothing without the image, so the material is then reset directly.
    if (!image.IsValid() && fadeMaterial) fadeMaterial->SetFloat(kProgress, 0.0f);
}

}  // namespace Varnock::Managers
