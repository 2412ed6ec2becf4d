#pragma once

#include "platform/core/component.h"

/// Spins its object about its own vertical axis at 120 degrees per second of game time (a
/// development aid).
class DevCameraRotator : public platform::Component {
public:
    static constexpr float kDegreesPerSecond = 120.0f;

    void OnUpdate() override;
};
