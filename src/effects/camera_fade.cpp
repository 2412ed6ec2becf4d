/*
 * Fades a full-screen label in and out by moving one alpha value over time. StartFade records a
 * target, a duration and a direction, and OnGui then moves currentAlpha towards that target and
 * draws the label on top of the result. The static calls find the component on the scene's main
 * camera and pass the request on to it.
 */
#include "effects/camera_fade.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/world.h"

void CameraFade::StartFade(float to, float duration, int direction) {
    fadeRequested = true;
    currentDuration = duration;
    targetAlpha = to;
    // The distance is fixed here, so the speed stays constant: from 1 down to 0.25 gives 0.75,
    // which over 2 seconds is 0.375 a second. A target on the wrong side of the direction clamps
    // to 0.
    alphaDifference = std::clamp(direction < 0 ? currentAlpha - to : to - currentAlpha, 0.0f, 1.0f);
    fadeDirection = direction;
}

void CameraFade::OnStart() {
    platform::log::Info("Starting FadeInOut");
    dummyTex = std::make_shared<platform::Texture2D>(1, 1);
    dummyTex->SetPixel(0, 0, glm::vec4(0.0f));
    backgroundStyle.normalBackground = fadeTexture;
    // Set before any fade begins below, because StartFade measures its distance from currentAlpha.
    currentAlpha = startAlpha;
    if (fadeIntoScene)
        FadeIn(fadeDuration);
    else if (!fadeRequested)
        targetAlpha = currentAlpha;  // nothing to fade towards until an operation asks
}

void CameraFade::OnGui(platform::ImmediateGui& gui) {
    // Direction -1 lowers alpha and 1 raises it; with any other value the alpha stays put.
    const bool short_of_target = (fadeDirection == -1 && currentAlpha > targetAlpha) ||
                                 (fadeDirection == 1 && currentAlpha < targetAlpha);
    if (short_of_target) {
        if (currentDuration > 0.0f) {
            // Each call adds a whole frame's share, so the duration holds only with one call a
            // frame.
            const float step = GetWorld().GetTime().deltaTime / currentDuration;
            currentAlpha += alphaDifference * static_cast<float>(fadeDirection) * step;
        } else {
            // A fade of no length is over at once (the rate would divide by zero).
            currentAlpha = targetAlpha;
        }
        currentAlpha = std::clamp(currentAlpha, 0.0f, 1.0f);
    }
    // Tested after the step, so a fade starting from 0 still advances; a fully transparent label
    // is not drawn.
    if (!(currentAlpha > 0.0f)) return;
    alphaColor.a = currentAlpha;
    gui.color = alphaColor;
    gui.depth = guiDepth;
    gui.Label(platform::Rect{-10.0f, -10.0f, static_cast<float>(gui.ScreenWidth()) + 10.0f,
                             static_cast<float>(gui.ScreenHeight()) + 10.0f},
              dummyTex, backgroundStyle);
}

// Null, with an error logged, when there is no main camera or it has no CameraFade; the static
// fades then do nothing.
CameraFade* CameraFade::GetInstance(platform::Scene& scene) {
    platform::Camera* camera = scene.MainCamera();
    CameraFade* fade = camera ? camera->GetObject().GetComponent<CameraFade>() : nullptr;
    if (!fade) platform::log::Error("No FadeInOut attached to the main camera.");
    return fade;
}

void CameraFade::FadeInMain(platform::Scene& scene) {
    if (CameraFade* fade = GetInstance(scene)) fade->FadeIn();
}
void CameraFade::FadeInMain(platform::Scene& scene, float duration) {
    if (CameraFade* fade = GetInstance(scene)) fade->FadeIn(duration);
}
void CameraFade::FadeInMain(platform::Scene& scene, float duration, float to) {
    if (CameraFade* fade = GetInstance(scene)) fade->FadeIn(duration, to);
}
void CameraFade::FadeOutMain(platform::Scene& scene) {
    if (CameraFade* fade = GetInstance(scene)) fade->FadeOut();
}
void CameraFade::FadeOutMain(platform::Scene& scene, float duration) {
    if (CameraFade* fade = GetInstance(scene)) fade->FadeOut(duration);
}
void CameraFade::FadeOutMain(platform::Scene& scene, float duration, float to) {
    if (CameraFade* fade = GetInstance(scene)) fade->FadeOut(duration, to);
}
