#pragma once

#include "platform/core/component.h"

class SharedBool;
class SharedFloat;

/// Shakes its scene object (the camera or a screen root) with a rotational punch about the
/// vertical axis. One shake at a time: a request while a shake runs is dropped, whatever its
/// strength.
class ScreenControl : public platform::Component {
public:
    /// Punch angle of the normal shake, in degrees. Required.
    SharedFloat* strength = nullptr;
    /// Punch angle of the stronger shake, in degrees. Required.
    SharedFloat* strongerStrength = nullptr;
    /// The reduced-motion switch: while on, no shake starts (optional, off when unassigned).
    const SharedBool* reducedMotion = nullptr;
    platform::RequiredReferences Required() const override;

    void ScreenShake();
    void StrongerScreenShake();

    /// True from a shake's start until its punch completes.
    bool IsShaking() const { return isShaking; }

private:
    void Shake(const SharedFloat* angle);

    bool isShaking = false;
};
