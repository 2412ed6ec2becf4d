#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace platform {

/// A rendering camera. It looks along its transform's forward (+z) axis with +y up and +x to
/// the right of the picture. The main camera is the enabled one on an object tagged
/// "MainCamera" (Scene::MainCamera); the camera brain poses it when a virtual camera is live.
class Camera : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    /// Moves the picture off the camera's axis, in fractions of the picture's width and height,
    /// as a shifted lens does: (0, 0.1) shows a tenth of a picture more above and as much less
    /// below, without tilting the camera (upright lines stay parallel).
    glm::vec2 lensShift{0.0f};
    /// Colour the picture is cleared to before the scene is drawn.
    glm::vec4 backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    /// Colour times strength of the scene's key light as this camera draws it (white: the
    /// light as it is; each part may exceed 1 for a stronger light).
    glm::vec3 keyLight{1.0f};

    /// Size of the picture in pixels: the screen's, unless SetPixelSize fixed one.
    int PixelWidth() const;
    int PixelHeight() const;
    /// Width over height of the picture.
    float Aspect() const;
    /// Fixes the size of the picture in pixels; (0, 0) follows the screen again.
    void SetPixelSize(int width, int height) {
        pixelWidth_ = width;
        pixelHeight_ = height;
    }

    /// View matrix: world to camera space, in the GL convention (camera looks down -z).
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    /// A world point in screen pixels, origin bottom-left; z is the distance in front of the
    /// camera (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    /// A world point in viewport units: (0, 0) bottom-left, (1, 1) top-right; z as above.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    /// The world point at screen pixel (x, y) and distance z in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;

private:
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
};

}  // namespace platform
