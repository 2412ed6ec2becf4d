#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/render/texture.h"
#include "platform/ui/immediate_gui.h"

namespace platform {
class Scene;
}

/// A full-screen cover drawn through the immediate-mode GUI whose alpha moves towards a target
/// at a steady rate. 1 is fully covered, 0 uncovered; a fade-in takes the cover away and a
/// fade-out brings it in. Each GUI pass advances the fade by that frame's game-time step.
class CameraFade : public platform::GuiBehaviour {
public:
    /// The cover's alpha on the first frame.
    float startAlpha = 1.0f;
    /// The picture drawn as the cover's background.
    std::shared_ptr<const platform::Texture> fadeTexture;
    /// Seconds of the operations that take no duration.
    float fadeDuration = 2.0f;
    int guiDepth = -1000;
    /// Whether the first frame starts a fade from `startAlpha` to 0.
    bool fadeIntoScene = true;

    /// Towards 0 (`to`) over `duration` seconds for a full difference. A duration of 0 or less
    /// jumps to the target.
    void FadeIn() { FadeIn(fadeDuration); }
    void FadeIn(float duration) { FadeIn(duration, 0.0f); }
    void FadeIn(float duration, float to) { StartFade(to, duration, -1); }
    /// Towards 1 (`to`).
    void FadeOut() { FadeOut(fadeDuration); }
    void FadeOut(float duration) { FadeOut(duration, 1.0f); }
    void FadeOut(float duration, float to) { StartFade(to, duration, 1); }

    /// The same on the CameraFade of the scene's main camera; nothing (after the error that
    /// GetInstance logs) when there is none.
    static void FadeInMain(platform::Scene& scene);
    static void FadeInMain(platform::Scene& scene, float duration);
    static void FadeInMain(platform::Scene& scene, float duration, float to);
    static void FadeOutMain(platform::Scene& scene);
    static void FadeOutMain(platform::Scene& scene, float duration);
    static void FadeOutMain(platform::Scene& scene, float duration, float to);
    /// The CameraFade on the main camera's object; logs an error and gives nullptr without one.
    static CameraFade* GetInstance(platform::Scene& scene);

    void OnStart() override;
    void OnGui(platform::ImmediateGui& gui) override;

    /// The cover's alpha now.
    float CurrentAlpha() const { return currentAlpha; }

private:
    void StartFade(float to, float duration, int direction);

    float currentAlpha = 1.0f;
    float currentDuration = 0.0f;
    int fadeDirection = -1;
    float targetAlpha = 0.0f;
    float alphaDifference = 0.0f;
    platform::GuiStyle backgroundStyle;
    std::shared_ptr<platform::Texture2D> dummyTex;
    glm::vec4 alphaColor{0.0f};
    bool fadeRequested = false;
};
