#include "gameplay/camera_auto_fov.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "platform/core/scene.h"
#include "platform/render/camera.h"

void CameraAutoFOV::OnCreate() {
    Fit();
}

void CameraAutoFOV::OnLateUpdate() {
    Fit();
}

void CameraAutoFOV::Fit() {
    platform::Camera* camera = GetScene().MainCamera();
    if (!camera) return;
    const float aspect = camera->Aspect();
    if (aspect == fittedAspect_) return;
    fittedAspect_ = aspect;
    camera->fieldOfView = VerticalFovFor(aspect);
    camera->lensShift.y = LensShiftFor(aspect);
}

float CameraAutoFOV::VerticalFovFor(float aspect) const {
    if (!(aspect > 0.0f)) return referenceVerticalFOV;
    // tan(h/2) = tan(v_ref/2) * a_ref, and tan(v/2) = tan(h/2) / a.
    const float halfHorizontalTan =
        std::tan(glm::radians(referenceVerticalFOV) * 0.5f) * referenceAspectRatio;
    const float fitted = glm::degrees(2.0f * std::atan(halfHorizontalTan / aspect));
    return aspect > 1.0f ? std::max(landscapeMinimumVerticalFOV, fitted) : fitted;
}

float CameraAutoFOV::LensShiftFor(float aspect) const {
    if (!(aspect > 0.0f) || aspect >= referenceAspectRatio) return 0.0f;
    // With the horizontal view kept, a point's height from the middle scales with the aspect
    // (normalised coordinates, -1 to 1); the shift moves it back by the difference.
    const float reference = 2.0f * keptViewportY - 1.0f;
    return 0.5f * (reference * aspect / referenceAspectRatio - reference);
}
