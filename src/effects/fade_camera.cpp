/*
 * Mixes a colour over the rendered picture by one opacity, which tweens write and OnRenderImage
 * reads. The fade operations all end in StartFade, the two-part ones through CoverThenUncover,
 * which starts the second tween from the completion of the first. OnCreate has to run before the
 * first frame that should be faded, since it builds the material that the drawing needs.
 */
#include "effects/fade_camera.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/animation/tween_service.h"
#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/render/shader_registry.h"
#include "platform/render/texture.h"
#include "platform/render_backend.h"
#include "platform/world.h"
#include "shared/shared_variable.h"
#include "shared/signal.h"

platform::RequiredReferences FadeCamera::Required() const {
    using platform::Require;
    // Duration() dereferences this without a null check, so every fade called without a time
    // depends on it.
    return {Require("fadeDuration", fadeDuration)};
}

namespace {
constexpr const char* kPlainShader = "Hidden/FadeCameraShader";
constexpr const char* kMaskedShader = "Hidden/FadeCameraTextureShader";
// Closer to 1 than this shows the picture itself, without the material.
constexpr float kVisibleEpsilon = 0.0001f;

// The returned callback holds the signal by reference and raises it when a tween ends, so the
// signal must outlive the fade it is passed to.
FadeCamera::Callback Raiser(Signal& signal) {
    return [&signal] { signal.Raise(); };
}
}  // namespace

platform::Ref<FadeCamera> FadeCamera::Instance;

FadeCamera::FadeCamera() = default;
FadeCamera::~FadeCamera() = default;

void FadeCamera::OnCreate() {
    Instance = this;
    // OnRenderImage tests the same flag on every frame to choose which properties to set, so it
    // must keep its value once the shader has been picked here.
    const char* shaderName = useTexture ? kMaskedShader : kPlainShader;
    if (const platform::Shader* shader = GetWorld().Shaders().Find(shaderName))
        material = std::make_unique<platform::Material>(shader);
    else
        platform::log::Error(std::string("FadeCamera: shader \"") + shaderName +
                             "\" not found; the screen cannot be faded");
}

void FadeCamera::OnStart() {
    if (!startFaded) return;
    opacity = FadeOutValue;
    // The fade-in starts on the next frame, so this frame is drawn fully covered whatever the
    // easing: a tween started now would already take this frame's step. The fade is started
    // by a call at once, and a tween started inside a tween's end waits for the next advance.
    GetWorld().Tweens().DelayedCall(*this, 0.0f, [this] { FadeIn(); });
}

void FadeCamera::OnRenderImage(platform::RenderBackend& renderer,
                               const std::shared_ptr<platform::RenderTexture>& source,
                               const std::shared_ptr<platform::RenderTexture>& destination) {
    // Without a material the picture is copied unchanged, while tweens still move the opacity and
    // their completions still fire, so code waiting for a fade is not held up.
    if (!material) {
        renderer.Blit(source, destination);
        return;
    }
    // This pass always draws with the material, even at full opacity, and does not use the grey
    // value.
    if (useTexture) {
        material->SetColor("_MaskColor", color);
        material->SetFloat("_MaskValue", opacity);
        material->SetTexture("_MainTex", source);
        material->SetTexture("_MaskTex", maskTexture);
        renderer.Blit(source, destination, *material);
        return;
    }
    // An opacity of 0.99995 is 0.00005 from 1, inside the tolerance, and becomes exactly 1. With
    // grey at 0 the picture is then copied directly; with grey at 0.5 the material still has to
    // run to apply it.
    if (std::abs(opacity - FadeInValue) < kVisibleEpsilon) {
        opacity = FadeInValue;
        if (grey <= 0.0f) {
            renderer.Blit(source, destination);
            return;
        }
    }
    material->SetMainColor(color);
    material->SetFloat("_opacity", opacity);
    material->SetFloat("_grey", grey);
    renderer.Blit(source, destination, *material);
}

float FadeCamera::Duration() const {
    return fadeDuration->Value();
}

void FadeCamera::StartFade(float targetValue, float time, Callback callback) {
    // The tween moves from the current opacity, not from the opposite end: a fade-out over 1
    // second called at 0.4 spends the whole second going from 0.4 to 0.
    platform::Tween tween = GetWorld()
                                .Tweens()
                                .To(
                                    *this, [this] { return opacity; },
                                    [this](float value) { opacity = value; }, targetValue, time)
                                .SetEase(fadeEaseType);
    if (callback) tween.OnComplete(std::move(callback));
}

void FadeCamera::FadeOut() {
    StartFade(FadeOutValue, Duration(), {});
}
void FadeCamera::FadeOut(float time) {
    StartFade(FadeOutValue, time, {});
}
void FadeCamera::FadeOut(Signal& eventFadeOver) {
    StartFade(FadeOutValue, Duration(), Raiser(eventFadeOver));
}
void FadeCamera::FadeOut(Callback callback) {
    StartFade(FadeOutValue, Duration(), std::move(callback));
}
void FadeCamera::FadeOut(float time, Callback callback) {
    StartFade(FadeOutValue, time, std::move(callback));
}

void FadeCamera::FadeIn() {
    StartFade(FadeInValue, Duration(), {});
}
void FadeCamera::FadeIn(float time) {
    StartFade(FadeInValue, time, {});
}
void FadeCamera::FadeIn(Signal& eventFadeOver) {
    StartFade(FadeInValue, Duration(), Raiser(eventFadeOver));
}
void FadeCamera::FadeIn(Callback callback) {
    StartFade(FadeInValue, Duration(), std::move(callback));
}
void FadeCamera::FadeIn(float time, Callback callback) {
    StartFade(FadeInValue, time, std::move(callback));
}
void FadeCamera::FadeIn(float time, Signal& eventFadeOver, Callback callback) {
    // One completion serves both, which fixes their order. The signal is held by reference and
    // must live until the fade ends, whereas the callback is moved in and may be empty, and
    // calling an empty std::function would throw.
    StartFade(FadeInValue, time, [&eventFadeOver, callback = std::move(callback)] {
        eventFadeOver.Raise();
        if (callback) callback();
    });
}

// The second half captures `this`: it runs inside a tween this fader owns, which ends silently
// if the fader goes first.
void FadeCamera::CoverThenUncover(float time, Callback between, Callback after) {
    StartFade(FadeOutValue, time,
              [this, time, between = std::move(between), after = std::move(after)] {
                  // This runs before the uncovering tween is created, so a change made here
                  // happens behind the cover. With a time of 0.5, it comes after about 0.5 seconds
                  // and `after` at about 1 second.
                  if (between) between();
                  StartFade(FadeInValue, time, after);
              });
}

void FadeCamera::FadeComplete() {
    // The duration is read once and used for both halves, so a change to the shared value during
    // the cover does not affect the uncovering.
    CoverThenUncover(Duration(), {}, {});
}
void FadeCamera::FadeComplete(float time) {
    CoverThenUncover(time, {}, {});
}
void FadeCamera::FadeCompleteWithEventBetween(Signal& eventWhileTransition) {
    CoverThenUncover(Duration(), Raiser(eventWhileTransition), {});
}
void FadeCamera::FadeCompleteWithEventBetween(Callback callbackWhileTransition) {
    CoverThenUncover(Duration(), std::move(callbackWhileTransition), {});
}
void FadeCamera::FadeCompleteWithEventBetween(float time, Signal& eventWhileTransition) {
    CoverThenUncover(time, Raiser(eventWhileTransition), {});
}
void FadeCamera::FadeCompleteWithEventBetween(float time, Callback callbackWhileTransition) {
    CoverThenUncover(time, std::move(callbackWhileTransition), {});
}
// The signal is raised only when the second half ends, so it has to outlive both tweens.
void FadeCamera::FadeCompleteWithEventAfter(Signal& eventAfterTransition) {
    CoverThenUncover(Duration(), {}, Raiser(eventAfterTransition));
}
void FadeCamera::FadeCompleteWithEventAfter(Callback callbackAfterTransition) {
    CoverThenUncover(Duration(), {}, std::move(callbackAfterTransition));
}
void FadeCamera::FadeCompleteWithEventAfter(float time, Signal& eventAfterTransition) {
    CoverThenUncover(time, {}, Raiser(eventAfterTransition));
}
void FadeCamera::FadeCompleteWithEventAfter(float time, Callback callbackAfterTransition) {
    CoverThenUncover(time, {}, std::move(callbackAfterTransition));
}
