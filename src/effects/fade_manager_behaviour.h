#pragma once

#include <memory>

#include "platform/animation/animation_curve.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/render/material.h"
#include "platform/ui/image.h"
#include "shared/shared_variable.h"
#include "shared/signal.h"

namespace Varnock::Managers {

/// Shows a full-screen image whose material's "_Progress" (0 uncovered, 1 covered) follows a
/// designer-drawn curve. Here a fade-in brings the cover in and raises `fadeCompleted` at its
/// end; a fade-out takes it away and hides the image. The per-frame update runs only while a
/// fade does.
class FadeManagerBehaviour : public platform::Component {
public:
    /// Given to the image; shared with every other user of the material.
    std::shared_ptr<platform::Material> fadeMaterial;
    /// Seconds to progress; a fade-in follows it, a fade-out one minus it. At least one key.
    platform::AnimationCurve transition;
    /// Speed factor on the frame's game-time step; 0 or less ends a fade on its first frame
    /// (it could never move on), while a paused game holds a fade where it is.
    const ConstFloat* timeScale = nullptr;
    /// Raised when a fade-in ends; replaced by StartFadeIn and StartFadeOut.
    Signal* fadeCompleted = nullptr;
    /// True while the screen is covered because the scene began covered.
    SharedBool* startFaded = nullptr;

    /// Finds the image (this object or an active descendant) and gives it the material.
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void StartFadeIn(Signal* onComplete);
    void StartFadeOut(Signal* onComplete);
    /// A covering (true) or uncovering (false) fade. Covering a screen that is still covered
    /// from the start animates nothing and raises `fadeCompleted` on the next frame.
    void StartFade(bool fadeIn);

    platform::Image* GetImage() const { return image.Get(); }

private:
    platform::Routine FadeCompletedNextFrame();
    void SetProgress(float progress);
    float TimeScale() const { return timeScale ? timeScale->Value() : 1.0f; }

    platform::Ref<platform::Image> image;
    bool fadeIn = false;
    float time = 0.0f;
};

}  // namespace Varnock::Managers
