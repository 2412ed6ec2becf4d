#pragma once

#include <glm/glm.hpp>

#include "platform/component.h"

namespace platform {

/// A rendering camera. It looks along its transform's forward (+z) axis with +y up and +x to
/// the right of the picture. The main camera is the enabled one on an object tagged
/// "MainCamera" (Scene::MainCamera).
class Camera : public Component {
public:
    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;

    int PixelWidth() const { return pixelWidth_; }
    int PixelHeight() const { return pixelHeight_; }
    /// Width over height of the picture.
    float Aspect() const {
        return pixelHeight_ > 0 ? static_cast<float>(pixelWidth_) / pixelHeight_ : 1.0f;
    }
    /// The size of the picture in pixels; the world sets it from the screen each frame.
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

private:
    int pixelWidth_ = 540;
    int pixelHeight_ = 960;
};

}  // namespace platform
