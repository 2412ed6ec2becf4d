#pragma once

#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/easing.h"
#include "platform/core/object.h"
#include "platform/render/post_pass.h"

namespace platform {
class Material;
class Texture;
}  // namespace platform

class ConstFloat;
class Signal;

/// The screen fader: a full-screen pass on the rendering camera that mixes a fade colour (or a
/// masked colour) over the rendered picture by the opacity, 1 showing the picture unchanged and
/// 0 covering it. Every operation starts one tween of the opacity on game time, so fades hold
/// while the game is paused; the combined operations cover, then uncover, acting at the covered
/// moment (`...EventBetween`) or when the picture is back (`...EventAfter`). Fades are neither
/// stopped nor replaced by later ones: overlapping fades all write the opacity, and each fires
/// its own completion. Empty callbacks are skipped.
class FadeCamera : public platform::PostPass {
public:
    using Callback = std::function<void()>;

    /// The opacity every fade-in aims at, and every fade-out.
    static constexpr float FadeInValue = 1.0f;
    static constexpr float FadeOutValue = 0.0f;

    /// The fader created last. A handle: it answers empty once that fader is destroyed.
    static platform::Ref<FadeCamera> Instance;

    /// Start fully covered: the first frame is drawn covered, and the fade-in runs from the
    /// next frame on.
    bool startFaded = false;
    glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
    /// Seconds of every fade whose operation takes no time. Required.
    ConstFloat* fadeDuration = nullptr;
    platform::RequiredReferences Required() const override;

    platform::Ease fadeEaseType = platform::Ease::Linear;
    /// Chooses the masked pass; read when the component is created.
    bool useTexture = false;
    /// The mask of the masked pass.
    std::shared_ptr<const platform::Texture> maskTexture;
    /// How grey the picture is, 0 (its own colours) to 1 (the look of a lost level); the plain
    /// pass only.
    float grey = 0.0f;

    FadeCamera();
    ~FadeCamera() override;

    void OnCreate() override;
    void OnStart() override;
    void OnRenderImage(platform::RenderBackend& renderer,
                       const std::shared_ptr<platform::RenderTexture>& source,
                       const std::shared_ptr<platform::RenderTexture>& destination) override;

    void FadeOut();
    void FadeOut(float time);
    void FadeOut(Signal& eventFadeOver);
    void FadeOut(Callback callback);
    void FadeOut(float time, Callback callback);

    void FadeIn();
    void FadeIn(float time);
    void FadeIn(Signal& eventFadeOver);
    void FadeIn(Callback callback);
    void FadeIn(float time, Callback callback);
    /// Raises `eventFadeOver`, then calls `callback`.
    void FadeIn(float time, Signal& eventFadeOver, Callback callback);

    /// Covers over `fadeDuration`, then `FadeIn()`.
    void FadeComplete();
    /// Covers over `time`, then uncovers over `time`: 2 × `time` in all.
    void FadeComplete(float time);
    void FadeCompleteWithEventBetween(Signal& eventWhileTransition);
    void FadeCompleteWithEventBetween(Callback callbackWhileTransition);
    void FadeCompleteWithEventBetween(float time, Signal& eventWhileTransition);
    void FadeCompleteWithEventBetween(float time, Callback callbackWhileTransition);
    void FadeCompleteWithEventAfter(Signal& eventAfterTransition);
    void FadeCompleteWithEventAfter(Callback callbackAfterTransition);
    void FadeCompleteWithEventAfter(float time, Signal& eventAfterTransition);
    void FadeCompleteWithEventAfter(float time, Callback callbackAfterTransition);

    /// 1 shows the picture, 0 covers it.
    float Opacity() const { return opacity; }
    /// The pass's material; nullptr when its shader was not found.
    const platform::Material* GetMaterial() const { return material.get(); }

private:
    void StartFade(float targetValue, float time, Callback callback);
    /// Covers over `time`, calls `between`, uncovers over `time`, then calls `after`.
    void CoverThenUncover(float time, Callback between, Callback after);
    float Duration() const;

    float opacity = 1.0f;
    std::unique_ptr<platform::Material> material;
};
