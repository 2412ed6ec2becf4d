#include "effects/fade_camera.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/log.h"
#include "platform/material.h"
#include "platform/render_backend.h"
#include "platform/shader_registry.h"
#include "platform/texture.h"
#include "platform/tween_service.h"
#include "platform/world.h"
#include "shared/shared_variable.h"
#include "shared/signal.h"

namespace {
constexpr const char* kPlainShader = "Hidden/FadeCameraShader";
constexpr const char* kMaskedShader = "Hidden/FadeCameraTextureShader";
// Closer to 1 than this shows the picture itself, without the material.
constexpr float kVisibleEpsilon = 0.0001f;
}  // namespace

platform::Ref<FadeCamera> FadeCamera::Instance;

FadeCamera::FadeCamera() = default;
FadeCamera::~FadeCamera() = default;

void FadeCamera::OnCreate() {
    Instance = this;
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
    FadeIn();
}

void FadeCamera::OnRenderImage(platform::RenderBackend& renderer,
                               const std::shared_ptr<platform::RenderTexture>& source,
                               const std::shared_ptr<platform::RenderTexture>& destination) {
    if (!material) {
        renderer.Blit(source, destination);
        return;
    }
    if (useTexture) {
        material->SetColor("_MaskColor", color);
        material->SetFloat("_MaskValue", opacity);
        material->SetTexture("_MainTex", source);
        material->SetTexture("_MaskTex", maskTexture);
        renderer.Blit(source, destination, *material);
        return;
    }
    if (std::abs(opacity - FadeInValue) < kVisibleEpsilon) {
        opacity = FadeInValue;
        renderer.Blit(source, destination);
        return;
    }
    material->SetMainColor(color);
    material->SetFloat("_opacity", opacity);
    renderer.Blit(source, destination, *material);
}

float FadeCamera::Duration() const {
    return fadeDuration ? fadeDuration->Value() : 0.0f;
}

void FadeCamera::StartFade(float targetValue, float time, Callback callback) {
    platform::Tween tween = GetWorld()
                                .Tweens()
                                .To(
                                    *this, [this] { return GetOpacity(); },
                                    [this](float value) { SetOpacity(value); }, targetValue, time)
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
    StartFade(FadeOutValue, Duration(), [&eventFadeOver] { eventFadeOver.Raise(); });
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
    StartFade(FadeInValue, Duration(), [&eventFadeOver] { eventFadeOver.Raise(); });
}
void FadeCamera::FadeIn(Callback callback) {
    StartFade(FadeInValue, Duration(), std::move(callback));
}
void FadeCamera::FadeIn(float time, Callback callback) {
    StartFade(FadeInValue, time, std::move(callback));
}
void FadeCamera::FadeIn(float time, Signal& eventFadeOver, Callback callback) {
    StartFade(FadeInValue, time, [&eventFadeOver, callback = std::move(callback)] {
        eventFadeOver.Raise();
        if (callback) callback();
    });
}

// The second halves capture `this`: they run inside a tween this fader owns, which ends
// silently if the fader goes first.
void FadeCamera::FadeComplete() {
    StartFade(FadeOutValue, Duration(), [this] { FadeIn(); });
}
void FadeCamera::FadeComplete(float time) {
    StartFade(FadeOutValue, time, [this, time] { StartFade(FadeInValue, time, {}); });
}
void FadeCamera::FadeCompleteWithEventBetween(Signal& eventWhileTransition) {
    StartFade(FadeOutValue, Duration(), [this, &eventWhileTransition] {
        eventWhileTransition.Raise();
        FadeIn();
    });
}
void FadeCamera::FadeCompleteWithEventBetween(Callback callbackWhileTransition) {
    StartFade(FadeOutValue, Duration(), [this, callback = std::move(callbackWhileTransition)] {
        if (callback) callback();
        FadeIn();
    });
}
void FadeCamera::FadeCompleteWithEventBetween(float time, Signal& eventWhileTransition) {
    StartFade(FadeOutValue, time, [this, time, &eventWhileTransition] {
        eventWhileTransition.Raise();
        StartFade(FadeInValue, time, {});
    });
}
void FadeCamera::FadeCompleteWithEventBetween(float time, Callback callbackWhileTransition) {
    StartFade(FadeOutValue, time, [this, time, callback = std::move(callbackWhileTransition)] {
        if (callback) callback();
        StartFade(FadeInValue, time, {});
    });
}
void FadeCamera::FadeCompleteWithEventAfter(Signal& eventAfterTransition) {
    StartFade(FadeOutValue, Duration(),
              [this, &eventAfterTransition] { FadeIn(eventAfterTransition); });
}
void FadeCamera::FadeCompleteWithEventAfter(Callback callbackAfterTransition) {
    StartFade(FadeOutValue, Duration(),
              [this, callback = std::move(callbackAfterTransition)] { FadeIn(callback); });
}
void FadeCamera::FadeCompleteWithEventAfter(float time, Signal& eventAfterTransition) {
    StartFade(FadeOutValue, time, [this, time, &eventAfterTransition] {
        StartFade(FadeInValue, time, [&eventAfterTransition] { eventAfterTransition.Raise(); });
    });
}
void FadeCamera::FadeCompleteWithEventAfter(float time, Callback callbackAfterTransition) {
    StartFade(FadeOutValue, time, [this, time, callback = std::move(callbackAfterTransition)] {
        StartFade(FadeInValue, time, callback);
    });
}
